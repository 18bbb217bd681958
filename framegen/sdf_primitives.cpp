#include "sdf_primitives.h"

#include <algorithm>
#include <cmath>

namespace framegen {

KidneySection::KidneySection(const KidneyProfile& profile)
    : profile_(profile), endSin_(std::sin(profile.halfAngle)), endCos_(std::cos(profile.halfAngle)) {}

double KidneySection::distance(double y, double z) const {
  // Fold onto one half: the profile is mirror-symmetric about the z axis.
  const double u = std::fabs(y);
  double toSweep = 0.0;
  if (endCos_ * u > endSin_ * z) {
    // Beyond the arc's end: nearest point is the end point itself.
    toSweep = planarLength(u - profile_.arcRadius * endSin_, z - profile_.arcRadius * endCos_);
  } else {
    toSweep = std::fabs(planarLength(u, z) - profile_.arcRadius);
  }
  return toSweep - profile_.thickness;
}

}  // namespace framegen
