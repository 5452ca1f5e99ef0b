// SIGINT, SIGTERM and SIGHUP as a request to stop, not a kill: the run that asked for them
// finishes or removes the work in flight, says so in one line and exits with the status a
// shell expects of that signal (130, 143, 129).
//
// A second signal (a quarter of a second or more after the first) ends the process at once
// with that status. A signal the process was started
// with ignored (a background job of a shell that is not interactive ignores SIGINT, nohup
// ignores SIGHUP) stays ignored.
#pragma once

// Installs the handlers; later calls do nothing.
void catchStopSignals();

// The signal caught first, or 0.
int stopSignalCaught();

// 128 + the signal's number, as a shell reports a process the signal ended.
int stopSignalExitStatus(int signal);

// "SIGINT", "SIGTERM", "SIGHUP" (or "signal N").
const char* stopSignalName(int signal);

// True for the first caller only: the one that says how the stop went, so the line is never
// printed twice when the deadline below and the run's own ending meet.
bool claimStopMessage();

// From now on a stop that is not done within `seconds` of its signal ends the process itself:
// the line "sablewind: stopped by SIGTERM" (or the signal it was) and the signal's exit status,
// whatever state the program is in.
void limitStopTime(double seconds);
