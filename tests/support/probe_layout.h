#pragma once

#include "viewer/dulvo_kidney_layout.h"

namespace testkit {

// The viewer's real window layout: what the backend probe shows.
inline viewer::runtime::FormLayout probeLayout() { return viewer::dulvoKidneyLayout(); }

}  // namespace testkit
