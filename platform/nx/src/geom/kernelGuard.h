// The kernel's work run as its own tools run it: the faults it may meet on a broken file (a bad
// memory access, an illegal instruction, a bus error, a floating-point trap) turned into its
// exceptions, so that a file, however broken, never ends the process.
#pragma once

#include <functional>
#include <string>

namespace nxstandin {

/* Runs the work with the kernel's signal handlers in place of the process's for those faults
   (the process's own handlers, a sanitizer's among them, are back when it returns; nested runs
   share one installation) and a catch of the kernel's exceptions around it. Answers "" when the
   work ran through, else what failed: the kernel exception's type and text ("OSD_SIGSEGV:
   SIGSEGV 'segmentation violation' detected. ..."). Exceptions of other kinds (the stand-in's
   own refusals) pass through. */
std::string runKernelGuarded(const std::function<void()>& work);

} // namespace nxstandin
