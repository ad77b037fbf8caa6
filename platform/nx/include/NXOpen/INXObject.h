// The interface of every named object of the object interface: its name, journal identifier,
// owning part and component, and its prototype. NXObject implements it.
#pragma once

#include "NXString.h"

namespace NXOpen {

class BasePart;
class NXObject;

class INXObject {
public:
    virtual ~INXObject() = default;

    virtual NXString Name() const = 0;
    virtual NXString JournalIdentifier() const = 0;
    virtual BasePart* OwningPart() const = 0;
    virtual NXObject* OwningComponent() const = 0;
    virtual NXObject* Prototype() = 0;
    virtual bool IsOccurrence() const = 0;
};

} // namespace NXOpen
