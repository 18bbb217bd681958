#pragma once

#include <vector>

#include "viewer/runtime/input_event.h"

namespace testkit {

inline constexpr int kFloodMotions = 100'000;
inline constexpr int kFloodKeys = 10'000;

// A flood of input that arrived within one pass: 100,000 pointer motions over the
// drawing area, then 10,000 command keys cycling through "+-/*x". The last motion is
// at (999, 699) scale steps of (0.0146773, 0.0390625); the last command key is '*'.
inline std::vector<viewer::runtime::InputEvent> inputFlood() {
  using viewer::runtime::InputEvent;
  constexpr char kKeysCycled[] = {'+', '-', '/', '*', 'x'};
  std::vector<InputEvent> events;
  events.reserve(kFloodMotions + kFloodKeys);
  for (int i = 0; i < kFloodMotions; ++i) {
    events.push_back(InputEvent::move(static_cast<float>(i % 1000) * 0.0146773F,
                                      static_cast<float>(i % 700) * 0.0390625F));
  }
  for (int i = 0; i < kFloodKeys; ++i) events.push_back(InputEvent::key(kKeysCycled[i % 5]));
  return events;
}

}  // namespace testkit
