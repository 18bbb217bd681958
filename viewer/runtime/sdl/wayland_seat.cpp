#include "viewer/runtime/sdl/wayland_seat.h"

#include <wayland-client.h>

#include <cstdint>
#include <cstring>

namespace viewer::runtime::sdl {

namespace {

void countSeat(void* seats, wl_registry* /*registry*/, std::uint32_t /*name*/,
               const char* interface, std::uint32_t /*version*/) {
  if (std::strcmp(interface, "wl_seat") == 0) ++*static_cast<int*>(seats);
}

void ignoreRemoval(void* /*seats*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

}  // namespace

bool waylandOffersSeat() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return false;
  int seats = 0;
  wl_registry* registry = wl_display_get_registry(display);
  static const wl_registry_listener listener{countSeat, ignoreRemoval};
  if (registry != nullptr) {
    wl_registry_add_listener(registry, &listener, &seats);
    // One round trip: the display announces every global it has before answering.
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
  }
  wl_display_disconnect(display);
  return seats > 0;
}

}  // namespace viewer::runtime::sdl
