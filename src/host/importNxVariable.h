// The plug-in host's service to the base runtime: copying one of NX's variables into the
// process environment, so that every later expansion of the variable sees NX's value.
#pragma once

/// Asks NX for the translation of the variable (8-bit name) with UF_translate_variable and,
/// when NX has one, sets or replaces the variable in the process environment with it, at any
/// length. A variable that NX does not define is left as it is. The context is not used (the
/// host passes none). Answers whether the variable was set; a failure of the environment is
/// not reported otherwise. Any thread may call, but the environment is the process's: callers
/// run it while nothing else reads the environment (at load).
bool importNxVariable(void* context, const char* name);
