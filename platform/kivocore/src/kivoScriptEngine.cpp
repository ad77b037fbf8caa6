// The engine's class "MZSCR.Script": a script object whose code bag compiles a small script
// language (one member name per line, each called as a method without arguments) into one
// unit that finds its names in a module's symbol table and calls them in order when it runs.

#include "internal/kivoCallable.h"
#include "internal/kivoEngine.h"
#include "internal/kivoStringService.h"
#include "internal/kivoVariantService.h"
#include "kivocore/mzIScriptModule.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using statementsT = std::vector<std::u16string>;

// The non-empty lines of source, spaces and tabs around them cut off.
statementsT statementsOf(const char* source) {
    statementsT statements;
    std::u16string line;
    const auto flush = [&] {
        const size_t first = line.find_first_not_of(u" \t\r");
        if (first != std::u16string::npos) {
            statements.push_back(line.substr(first, line.find_last_not_of(u" \t\r") - first + 1));
        }
        line.clear();
    };
    for (const char* c = source; *c != '\0'; ++c) {
        if (*c == '\n') {
            flush();
        } else {
            line.push_back(char16_t(static_cast<unsigned char>(*c)));
        }
    }
    flush();
    return statements;
}

class kivoScriptC;

// The one unit of a script object: it holds the symbol table, the loaded statements and their
// bound members until it runs or a step fails.
class kivoScriptUnitC final : public kivoPartT<mzScriptUnitI> {
public:
    kivoScriptUnitC(mzIUnknown* owner, kivoScriptC& script) : kivoPartT(owner), m_script(script) {}
    ~kivoScriptUnitC() { drop(); }

    uint32_t reserved1() override { return 1; }
    uint32_t setSymbolTable(mzScriptSymbolTableI* table) override;
    uint32_t reserved2() override { return 1; }
    uint32_t run(void* context) override;
    uint32_t load(uint64_t code) override;
    uint32_t bind(int32_t mode, uint64_t entry) override;

private:
    void drop();

    kivoScriptC& m_script;
    std::mutex m_lock;
    mzScriptSymbolTableI* m_table = nullptr; // one reference
    statementsT m_statements;
    std::vector<mzIDispatch*> m_bound; // one reference each
};

class kivoUnitListC final : public kivoPartT<mzScriptUnitListI> {
public:
    kivoUnitListC(mzIUnknown* owner, kivoScriptUnitC& unit) : kivoPartT(owner), m_unit(unit) {}

    uint32_t unit(int32_t index, mzComCellS& out) override {
        if (index != 0) {
            return 1;
        }
        kivoHandOut(out, &m_unit);
        return 0;
    }

private:
    kivoScriptUnitC& m_unit;
};

class kivoScriptC final : public kivoHeapObjectT<mzScriptCodeBagI> {
public:
    kivoScriptC()
        : kivoHeapObjectT({"mzScriptCodeBagI"}), m_unit(this, *this), m_list(this, m_unit) {}

    uint32_t compile(uint64_t* handle, const char* source, const mzComVariantArrayC& options,
                     uint64_t* code, uint64_t* entry) override {
        if (handle == nullptr || source == nullptr || code == nullptr || entry == nullptr ||
            kivoCallArguments(options).size() != 1) {
            return 1;
        }
        statementsT statements = statementsOf(source);
        if (statements.empty()) {
            return 1;
        }
        std::lock_guard guard(m_lock);
        const uint64_t made = ++m_lastHandle;
        *entry = statements.size();
        m_compiled[made] = std::move(statements);
        *handle = made;
        *code = made;
        return 0;
    }
    uint32_t reserved1() override { return 1; }
    uint32_t reserved2() override { return 1; }
    uint32_t units(mzComCellS& out) override {
        kivoHandOut(out, &m_list);
        return 0;
    }

    // The statements compiled under code; false when there are none.
    bool compiled(uint64_t code, statementsT* out) {
        std::lock_guard guard(m_lock);
        const auto hit = m_compiled.find(code);
        if (hit == m_compiled.end()) {
            return false;
        }
        *out = hit->second;
        return true;
    }

private:
    std::mutex m_lock;
    uint64_t m_lastHandle = 0;
    std::map<uint64_t, statementsT> m_compiled;
    kivoScriptUnitC m_unit;
    kivoUnitListC m_list;
};

uint32_t kivoScriptUnitC::setSymbolTable(mzScriptSymbolTableI* table) {
    if (table == nullptr) {
        return 1;
    }
    table->AddRef();
    std::lock_guard guard(m_lock);
    drop();
    m_table = table;
    return 0;
}

uint32_t kivoScriptUnitC::load(uint64_t code) {
    statementsT statements;
    const bool found = m_script.compiled(code, &statements);
    std::lock_guard guard(m_lock);
    if (!found) {
        drop();
        return 1;
    }
    m_statements = std::move(statements);
    return 0;
}

uint32_t kivoScriptUnitC::bind(int32_t mode, uint64_t entry) {
    std::lock_guard guard(m_lock);
    if (mode != 1 || m_table == nullptr || entry != m_statements.size()) {
        drop();
        return 1;
    }
    std::vector<mzIDispatch*> bound;
    uint32_t code = 0;
    for (const std::u16string& statement : m_statements) {
        mzStringHandle name = 0;
        mzComCellS member;
        if (!kivoMakeText(statement, &name) ||
            m_table->findSymbol(nullptr, reinterpret_cast<const mzComStringC&>(name), nullptr,
                                member) != 0 ||
            member.pointer == nullptr) {
            code = 1;
        } else {
            bound.push_back(static_cast<mzIDispatch*>(member.pointer));
            member.pointer = nullptr;
        }
        kivoFreeText(&name);
        if (member.pointer != nullptr) {
            member.pointer->Release();
        }
        if (code != 0) {
            break;
        }
    }
    for (mzIDispatch* member : m_bound) {
        member->Release();
    }
    m_bound.clear();
    if (code != 0) {
        for (mzIDispatch* member : bound) {
            member->Release();
        }
        drop();
        return code;
    }
    m_bound = std::move(bound);
    return 0;
}

// A run uses the binding up: the unit lets go of the table and the members (which hold the
// module that holds this script) before it calls them without its lock, so they may come back
// into the script.
uint32_t kivoScriptUnitC::run(void* /*context*/) {
    std::vector<mzIDispatch*> members;
    mzScriptSymbolTableI* table = nullptr;
    {
        std::lock_guard guard(m_lock);
        members = std::move(m_bound);
        m_bound.clear();
        table = std::exchange(m_table, nullptr);
    }
    if (table != nullptr) {
        table->Release();
    }
    if (members.empty()) {
        return 1;
    }
    uint32_t code = 0;
    for (mzIDispatch* member : members) {
        mzVariantHandle result = 0;
        mzVariantArrayHandle none = 0;
        mzStringHandle noName = 0;
        mzComCellS error;
        if (code == 0) {
            code =
                member->invokeByName(reinterpret_cast<const mzComStringC&>(noName), kDispatchMethod,
                                     reinterpret_cast<const mzComVariantArrayC&>(none),
                                     reinterpret_cast<mzComVariantC&>(result), error);
        }
        if (result != 0) {
            (void)kivoVariantService()->destroy(&result);
        }
        if (error.pointer != nullptr) {
            error.pointer->Release();
        }
        member->Release();
    }
    return code;
}

// Releases the table and the bound members, which hold the module that holds this script (the
// caller holds the lock or is the destructor).
void kivoScriptUnitC::drop() {
    for (mzIDispatch* member : m_bound) {
        member->Release();
    }
    m_bound.clear();
    if (m_table != nullptr) {
        m_table->Release();
        m_table = nullptr;
    }
}

} // namespace

mzIUnknown* kivoNewScript() {
    return new kivoScriptC;
}
