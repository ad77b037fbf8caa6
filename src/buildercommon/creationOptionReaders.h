// The typed readers of creation options and model values that the builders share: the design
// unit of a document's preferences, a setting read as a plain integer, and the creation options
// of an assembly member.
#pragma once

#include "model/doc/mDocumentCreationOptionSettingsC.h"
#include "model/doc/mDocumentCreationOptionsC.h"
#include "model/meta/metaObjectC.h"

#include <cstdint>

class mUGMemberC;

/// The double of the preference node's "DESIGNUNITBASE" child (a "PARTPREFS" or "ASMPREFS"
/// node); 0 when the child is missing or holds no number, and for a façade without node. The
/// child is not created.
double getDesignUnitBase(const metaObjectC& preferences);

/// The setting's VAL text ("" when absent) read as a base-10 integer by the string service: 0
/// when empty or not a number, so an absent setting never counts as set. Unlike getValueInt it
/// has no default.
int32_t getValueAsInt(mDocumentCreationOptionSettingC setting);

/// A view (not owning) of the node's own "CREAOPTS" child, appended empty when missing; an empty
/// view for a façade without node. Members and connection points carry their own options.
mDocumentCreationOptionsC getMemberCreationOptions(metaObjectC& node);
mDocumentCreationOptionsC getMemberCreationOptions(mUGMemberC& member);
/// True when the member node has a "CREAOPTS" child (nothing is created).
bool hasMemberCreationOptions(const mUGMemberC& member);
