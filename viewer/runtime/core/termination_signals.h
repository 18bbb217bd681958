#pragma once

namespace viewer::runtime {

// Catches SIGTERM, SIGINT and SIGHUP (where the platform has it): each one only
// records that the program was asked to end, for the runtime to end it cleanly, with
// status 0, at its next look. Call once, before the window opens.
void catchTerminationSignals();

// Whether one of those signals has arrived since catchTerminationSignals().
bool terminationRequested();

}  // namespace viewer::runtime
