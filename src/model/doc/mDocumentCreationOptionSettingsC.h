// The settings of the creation options: mDocumentCreationOptionSettingsC, the list of settings
// ("CREAOPTSETS"), and mDocumentCreationOptionSettingC, one setting ("CREAOPTSET") of a key and
// a text value, read as text, integer or number.
#pragma once

#include "model/meta/metaObjKeyContainerTemplateC.h"
#include "model/meta/metaObjStrC.h"
#include "model/meta/pageMemC.h"

#include "runtime/com/mzComStringC.h"

#include <cstdint>

class mDocumentCreationOptionsC;

/// One setting: "KEY", the option name in upper case, and "VAL", its value as text (integers in
/// base 10, switches "0" / "1"). On a setting with a node, reading or writing KEY or VAL appends
/// the missing child empty first; an empty setting reads "" (or the default) and ignores writes.
/// Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns none.
class mDocumentCreationOptionSettingC : public metaObjectC {
public:
    mDocumentCreationOptionSettingC() = default;
    /// Views (owns 0) or owns the node.
    mDocumentCreationOptionSettingC(metaTreePtrT node, int32_t owns) : metaObjectC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocumentCreationOptionSettingC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjectC(other, ownsOverride) {}
    ~mDocumentCreationOptionSettingC() override = default;

    /// "CREAOPTSET", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("CREAOPTSET"); }
    /// Whether the façade's node / the node is a name node tagged "CREAOPTSET" exactly.
    static bool isSetting(const metaObjectC& facade);
    static bool isSetting(metaTreePtrT node);

    /// The KEY text.
    mzComStringC getKey();
    /// Writes the upper-cased text into KEY.
    void setKey(const mzComStringC& name);
    /// A view (not owning) of the "KEY" child itself.
    metaObjStrC getKeyNode();
    /// The VAL text; "" when it holds no text.
    mzComStringC getValue();
    /// VAL, or the default when VAL is empty (a VAL of blanks is not empty).
    mzComStringC getValueOr(const mzComStringC& defaultValue);
    /// The default when VAL is empty, else VAL read as a base-10 integer (leading blanks and a
    /// sign allowed, trailing text ignored): 0 when it does not begin with a number or the number
    /// does not fit 32 bits.
    int32_t getValueInt(int32_t defaultValue);
    /// The same for a floating-point number.
    double getValueDouble(double defaultValue);
    /// Writes VAL.
    void setValue(const mzComStringC& value);
    /// The same from 8-bit text (Latin-1) ending with a zero.
    void setValue(const char* value);
};

/// The settings of creation options, in child order; several may carry one KEY, and every lookup
/// takes the first. Lookups upper-case the name, so option names are case-insensitive for the
/// callers. Owns bit and copy rule as metaObjectC; default-constructed it views no node and owns
/// none. Settings are never removed here.
class mDocumentCreationOptionSettingsC
    : public metaObjKeyContainerTemplateC<mDocumentCreationOptionSettingC> {
public:
    mDocumentCreationOptionSettingsC() = default;
    /// Views (owns 0) or owns the node.
    mDocumentCreationOptionSettingsC(metaTreePtrT node, int32_t owns)
        : metaObjKeyContainerTemplateC(node, owns) {}
    /// Over the node of another façade by the copy rule (-1 keeps the bit the copy produced).
    mDocumentCreationOptionSettingsC(const metaObjectC& other, int32_t ownsOverride)
        : metaObjKeyContainerTemplateC(other, ownsOverride) {}
    ~mDocumentCreationOptionSettingsC() override = default;

    /// "CREAOPTSETS", the tag of its nodes.
    static mzComStringC keyword() { return mzComStringC("CREAOPTSETS"); }

    /// The first setting whose KEY equals the name ignoring case (a model may hold
    /// KEY("EnableMCD") as well as KEY("ENABLEMCD")). Without one: with create set, a new setting
    /// appended at the end with the upper-cased name as KEY and no VAL; otherwise an empty
    /// setting, and nothing is added.
    mDocumentCreationOptionSettingC getSetting(const mzComStringC& name, int32_t create);
    /// getSetting on the settings of the options (their "CREAOPTSETS", appended when missing).
    static mDocumentCreationOptionSettingC getSettingIn(mDocumentCreationOptionsC& options,
                                                        const mzComStringC& name, int32_t create);
    /// The KEY of every setting, in child order, that begins with the upper-cased prefix (exact
    /// comparison at position 0; the empty prefix gives every KEY).
    pageMemC<mzComStringC> getKeysStartingWith(const mzComStringC& prefix);
    /// The same scan into *keys, whose earlier content is replaced (the form the NX utility
    /// library's readers of LAYER, REFSET and NXOPTION keys use).
    void getKeysWithPrefix(const mzComStringC& prefix, pageMemC<mzComStringC>* keys);
    /// The VAL of every setting whose KEY equals the key ignoring case, in child order.
    pageMemC<mzComStringC> getValues(const mzComStringC& key);

    int32_t settingCount() const { return count(); }
    /// The index-th setting; an empty setting when there is none.
    mDocumentCreationOptionSettingC settingAt(int32_t index) const { return at(index); }
    /// Appends an empty setting (no KEY, no VAL) and answers it.
    mDocumentCreationOptionSettingC addSetting();
    /// A setting over a new free "CREAOPTSET" node (in no tree), owning it when owns is set.
    static mDocumentCreationOptionSettingC newSetting(int32_t owns);
};
