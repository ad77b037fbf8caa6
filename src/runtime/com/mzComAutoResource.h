// Module resources and translators: the observers that make a module's compiled resource tree
// and its translation domain known to the engine whenever the component server runs, the
// module's trees of translation catalogues, and its two pairs of observers.
#pragma once

#include "runtime/com/mzComServerStateEventC.h"
#include "runtime/com/mzIIDS.h"

#include "kivocore/mzIResourceRegistry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

template <> struct mzIIDSTraitT<mzIResourceRegistry> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzIResourceRegistry;
};
template <> struct mzIIDSTraitT<mzITranslationRegistry> {
    static constexpr const mzIIDS& iid = mzComIIDs::mzITranslationRegistry;
};

// ---- the observers (mzComAutoResource.cpp) ----------------------------------------------

/// Registers a compiled resource tree with the engine's resource registry at every server
/// start and withdraws it at every stop (priority 100, before the translation domains). The
/// record must outlive the observer's last registration. Created and destroyed on any thread
/// (linking goes through the observer list's lock); lives as long as its owner keeps it.
class mzComAutoResource : public mzComServerStateEventC {
public:
    static constexpr int32_t kPriority = 100;

    /// Registers at once when the server runs already.
    explicit mzComAutoResource(const mzComResourceRecordS* record);

    /// Registers (or withdraws) the record; nothing without an engine or a registry. Always 0;
    /// the registry's answer is not examined.
    uint32_t serverInit() override;
    uint32_t serverDone() override;

    const mzComResourceRecordS* record() const { return m_record; }

private:
    const mzComResourceRecordS* m_record;
};

/// Registers a translation domain with the engine's translation registry at every server
/// start (priority 90); a domain is never withdrawn. The name must outlive the observer.
class mzComAutoTranslator : public mzComServerStateEventC {
public:
    static constexpr int32_t kPriority = 90;

    /// Registers at once when the server runs already.
    explicit mzComAutoTranslator(const char* domain);

    /// Registers the domain; nothing without an engine or a registry. Always 0.
    uint32_t serverInit() override;
    /// Does nothing (the domain stays registered); 0.
    uint32_t serverDone() override;

    const char* domain() const { return m_domain; }

private:
    const char* m_domain;
};

/// The identity records of the two registries, and their queries: object's QueryInterface for
/// the registry into out, with its result.
const mzIIDS& resourceRegistryIID();
const mzIIDS& translationRegistryIID();
uint32_t queryResourceRegistry(mzIUnknown* object, mzComCellS& out);
uint32_t queryTranslationRegistry(mzIUnknown* object, mzComCellS& out);

/// The module's two translation domains: the system's messages and the plug-in's own texts
/// (which KivoCadSystem::translateString translates in).
inline constexpr const char* kSystemTranslationDomain = "RurEvoZurido_md";
inline constexpr const char* kModuleTranslationDomain = "vormnx1926_64";

/// The module's observers of its two translation domains, "RurEvoZurido_md" (the system's
/// messages) and "vormnx1926_64" (the plug-in's own): each made on first use (concurrent
/// first callers wait for it) and destroyed when the module is unloaded, which unlinks it (the
/// resources' trees, made just before them, go just after them). The load-time
/// initialisation creates them, resource before translator, "RurEvoZurido_md" first.
mzComAutoResource& rurEvoZuridoResource();
mzComAutoTranslator& rurEvoZuridoTranslator();
mzComAutoResource& vormnxResource();
mzComAutoTranslator& vormnxTranslator();

// ---- compiled resource trees (mzComAutoResource_tree.cpp) --------------------------------

/// A compiled resource tree built in memory, in the format mzComResourceRecordS describes:
/// the root folder holds one folder of files, ordered by their name hashes. Owns its tables;
/// not copyable, so the record's addresses stay valid for the tree's life.
class mzComResourceTreeC {
public:
    struct fileS {
        std::u16string name;
        std::string bytes;
    };

    /// Every file has country 0 and language 1.
    mzComResourceTreeC(const std::u16string& folder, std::vector<fileS> files);
    mzComResourceTreeC(const mzComResourceTreeC&) = delete;
    mzComResourceTreeC& operator=(const mzComResourceTreeC&) = delete;

    const mzComResourceRecordS* record() const { return &m_record; }

    /// The name hash of the format: per unit h = (h << 4) + unit, then the top four bits are
    /// folded in and cleared.
    static uint32_t nameHash(const std::u16string& name);

private:
    std::vector<uint8_t> m_tree;
    std::vector<uint8_t> m_names;
    std::vector<uint8_t> m_data;
    mzComResourceRecordS m_record{};
};

/// The tree of a translation domain: folder "translations" with one catalogue per language
/// (cz, de, en, es, fr, it, ja, ko, pl, pt, ru, tr, zh, zh_CHT), named domain + "_" + language
/// + ".qm". The catalogues hold no translations (the empty catalogue of the format).
std::unique_ptr<mzComResourceTreeC> makeTranslationTree(const char* domain);
