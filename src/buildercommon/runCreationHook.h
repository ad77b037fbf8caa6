// The creation hooks of the builders: a piece of catalogue script stored as a creation option,
// run on the document node before or after a build step.
#pragma once

#include "runtime/com/mzComExceptionC.h"
#include "runtime/com/mzComPtrT.h"
#include "runtime/com/mzComStringC.h"
#include "runtime/com/mzComVariantC.h"
#include "runtime/com/mzIDispatchC.h"

#include "metatree/IMetaTreeApi.h"

/// Runs the hook code through the catalogue link's executeCallback with the document node, the
/// system object (empty unless the caller has one: the assembly builder hands its assembly
/// part), an empty return value and a default that holds no object. Answers whether the build
/// goes on: true for empty code (the catalogue is not called) and for a call that succeeded,
/// whatever the script itself answered; false when the hook could not run (no meta object, no
/// exchange service: exception stays empty) or the call failed (its error in exception).
bool runCreationHook(const mzComStringC& code, metaTreePtrT document,
                     mzComPtrT<mzIException>& exception, mzIDispatchC systemObject = {});

/// The same with a value as the system object: the assembly builder hands the NX tag of its
/// assembly part (0 before the part exists).
bool runCreationHook(const mzComStringC& code, metaTreePtrT document,
                     mzComPtrT<mzIException>& exception, const mzComVariantC& systemObject);

/// runCreationHook, and on a stop: throws the hook's error unchanged (mzComPtrT<mzIException>)
/// when there is one, else errorC with stopText as given. The stop text of each hook is its
/// caller's ("Stop in AppBeforeCreate" ...).
void runCreationHookOrStop(const mzComStringC& code, metaTreePtrT document,
                           const mzComStringC& stopText, mzIDispatchC systemObject = {});
