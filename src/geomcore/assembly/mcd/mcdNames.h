// The names by which the mechatronics objects of an assembly find each other: the component
// identifier that names a component's rigid body, the base proxy object's name, and numbers as
// the texts NX is given.
#pragma once

#include "runtime/com/mzComStringC.h"

namespace NXOpen::Assemblies {
class Component;
}

/// The component's journal identifier without its first ten characters, trimmed, with every
/// character other than a letter or a digit made "_" ("COMPONENT gear 1" gives "gear_1"). ""
/// for a null component.
mzComStringC mcdComponentIdentifier(const NXOpen::Assemblies::Component* component);
/// "RB_" + the component identifier, passed through makeNXObjectName: the name the component's
/// rigid body is made with and found by.
mzComStringC mcdRigidBodyName(const NXOpen::Assemblies::Component* component);
/// "BASE_" + makeNXIdentifier(the display name): the base proxy object's name (before
/// makeNXObjectName) and its parameter's attribute name.
mzComStringC mcdBaseProxyText(const mzComStringC& displayName);
/// "<kind>[<name>]", the journal identifier a collection's FindObject takes.
mzComStringC mcdLookupText(const char* kind, const mzComStringC& name);
/// The number in fixed notation with 14 decimals ("45.00000000000000").
mzComStringC mcdNumberText(double value);
