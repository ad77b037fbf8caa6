// The calling thread's last exception of calls by name, shared by the files of mzIDispatchC.
#pragma once

#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzComPtrT.h"

/// The calling thread's cell (made empty on the thread's first use).
mzComPtrT<mzIException>& dispatchLastException();
/// The same cell, emptied.
mzComPtrT<mzIException>& clearedLastException();
/// Puts a new error object (code 1) into cell; cell stays empty when no memory can be had.
void putDispatchError(mzComCellS& cell, const char16_t* source, const char16_t* description);
