// The variable sets of a shell document: keyed containers of "VAR" children read as values
// (pShellVarValueSetBaseC, the current set pShellCurVarSetC) or as descriptions
// (pShellVarDescSetBaseC), with the lookup of a variable by name.
#pragma once

#include "model/doc/pShellVarBaseC.h"

#include "model/meta/metaObjKeyContainerTemplateC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

/// A set of "VAR" children viewed as T (pShellVarValueC or pShellVarDescC). The views answered
/// do not own their nodes; out of range or for an empty façade they are empty. Owns bit and
/// copy rule as metaObjectC.
template <class T> class pShellVarSetBaseT : public metaObjKeyContainerTemplateC<T> {
public:
    pShellVarSetBaseT() = default;
    pShellVarSetBaseT(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC<T>(node, owns) {}

    /// The index-th variable (none for a negative index or one at or past count).
    T getAt(int32_t index) const { return this->at(index); }
    T getVar(int32_t index) const { return this->at(index); }
    /// The first variable whose "VARNAME" equals the name ignoring case; each variable looked
    /// at gets an empty "VARNAME" when it has none.
    T getVar(const mzComStringC& name) const {
        for (int32_t i = 0; i < this->count(); ++i) {
            T variable = this->at(i);
            if (variable.getName().compare(name, 0) == 0) {
                return variable;
            }
        }
        return T();
    }
    /// A new empty "VAR" appended as the last child.
    T add() { return T(this->addChild(T::keyword()), 0); }
    T addVar() { return add(); }
    /// The variable of that name; when there is none, a new "VAR" with the name as its
    /// "VARNAME", so the next call finds it.
    T addVar(const mzComStringC& name) {
        T variable = getVar(name);
        if (variable.hasNode() == 0) {
            variable = add();
            variable.setName(name);
        }
        return variable;
    }
};

/// A set of current values.
class pShellVarValueSetBaseC : public pShellVarSetBaseT<pShellVarValueC> {
public:
    pShellVarValueSetBaseC() = default;
    pShellVarValueSetBaseC(metaTreePtrT node, int32_t owns) : pShellVarSetBaseT(node, owns) {}
};

/// The document's current variable set ("CURVARSET").
class pShellCurVarSetC : public pShellVarValueSetBaseC {
public:
    pShellCurVarSetC() = default;
    pShellCurVarSetC(metaTreePtrT node, int32_t owns) : pShellVarValueSetBaseC(node, owns) {}

    static mzComStringC keyword() { return mzComStringC("CURVARSET"); }
    static mzComStringC getClassName() { return keyword(); }
};

/// A set of variable descriptions.
class pShellVarDescSetBaseC : public pShellVarSetBaseT<pShellVarDescC> {
public:
    pShellVarDescSetBaseC() = default;
    pShellVarDescSetBaseC(metaTreePtrT node, int32_t owns) : pShellVarSetBaseT(node, owns) {}
};
