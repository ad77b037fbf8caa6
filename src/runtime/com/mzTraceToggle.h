// The per-thread trace toggle behind the traced operations: each traced operation flips it
// once on the way in, so that its nested call of itself finds it back at 0 and runs the body.
#pragma once

/// Flips the calling thread's toggle between 0 and 1 (0 on a thread's first call); true when
/// the new value is 1. Any thread; each thread has its own toggle. After the module's
/// clean-up released the toggle's slot it answers false.
bool mzTraceToggle();
