/*
 * Routes one input event to the matching picture area procedure by its kind, passing on only the
 * fields that kind uses; clicks carry no data.
 */
#include "viewer/runtime/input_event.h"


namespace viewer::runtime {

void deliver(InputEvent event, EventProcedures& procedures) {
  switch (event.kind) {
    case InputEvent::Kind::Key: procedures.Picture1_KeyPress(event.keyAscii); return;
    case InputEvent::Kind::Click: procedures.Picture1_Click(); return;
    case InputEvent::Kind::DblClick: procedures.Picture1_DblClick(); return;
    case InputEvent::Kind::MouseMove:
      procedures.Picture1_MouseMove(event.button, event.shift, event.x, event.y);
      return;
  }
}

}  // namespace viewer::runtime
