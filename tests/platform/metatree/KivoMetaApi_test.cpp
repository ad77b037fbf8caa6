// Tests of the service library at its interface: texts and variants cross as handles of the core
// library's string and variant services, the last error is read through its own entry, and every
// failure (a missing out-parameter, a text the string service refuses, an entry without caller)
// answers code 1 and leaves the out-parameter as it was.

#include "metaTreeApiTestAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kivoCoreTestAccess.h"
#include "kivocore/mzIVariantService.h"

namespace {

using metaTreeApiTestAccess::service;

// Texts of the core library's string service, destroyed with the holder.
class textsC {
public:
    // Destroys by the handle values kept here, so a call that rewrites a held text has to leave
    // its handle as it is; a new handle put in the caller's cell would never reach this list.
    ~textsC() {
        for (mzStringHandle& handle : m_handles) {
            kivoCoreTestAccess::stringService()->destroy(&handle);
        }
    }
    // The length counts UTF-16 units, so a character outside the basic plane counts as two. A
    // refused text fails the test without ending it, because a function that returns a value can't
    // use ASSERT.
    mzStringHandle make(const std::u16string& units) {
        mzStringHandle handle = 0;
        EXPECT_EQ(kivoCoreTestAccess::stringService()->fromUtf16(
                      units.data(), static_cast<int32_t>(units.size()), &handle),
                  0u);
        return keep(handle);
    }
    // Takes over a text the service made. Each handle may be handed in once only, since a second
    // entry would destroy it twice.
    mzStringHandle keep(mzStringHandle handle) {
        m_handles.push_back(handle);
        return handle;
    }

private:
    std::vector<mzStringHandle> m_handles;
};

// Lives on the stack of read(), so the reference counts are constants and nothing is freed through
// Release. Units are appended rather than assigned, so a text delivered in several pieces still
// arrives whole.
class unitReceiverC final : public mzIWCharReceiver {
public:
    uint32_t QueryInterface(const mzIIDS&, mzComCellS&) override { return 1; }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    uint32_t append(const char16_t* data, int32_t length) override {
        m_units.append(data, static_cast<std::size_t>(length));
        return 0;
    }
    std::u16string m_units;
};

std::u16string read(mzStringHandle handle) {
    unitReceiverC receiver;
    kivoCoreTestAccess::stringService()->toUtf16(handle, &receiver);
    return receiver.m_units;
}

// Parses the text through the service; the root is released with the guard.
class parsedC {
public:
    // A text that doesn't parse also answers 0 and leaves the root 0, so this checks only that the
    // call went through. A test that needs a tree has to look at root() itself.
    explicit parsedC(textsC& texts, const std::u16string& text) {
        EXPECT_EQ(service()->parseText(texts.make(text), &m_root), 0u);
    }
    ~parsedC() { service()->releaseNode(m_root); }
    // A copy would release the same root a second time.
    parsedC(const parsedC&) = delete;
    parsedC& operator=(const parsedC&) = delete;
    metaTreePtrT root() const { return m_root; }

private:
    metaTreePtrT m_root = 0;
};

TEST(IMetaTreeApi, passesTextsAsStringServiceHandles) {
    // Counted before the inner scope opens and compared after it closes, when the guard and then
    // the holder are gone. A text made by the service but never kept would show as a difference.
    const uint64_t liveTexts = kivoCoreTestAccess::stringStats().live;
    {
        textsC texts;
        parsedC tree(texts, u"PART(NAME(\"Ø 10 – 日本\") TYP(EXTRUDE))");
        ASSERT_NE(tree.root(), 0u);

        mzStringHandle tag = 0;
        EXPECT_EQ(service()->getTag(tree.root(), &tag), 0u);
        // The cell was 0, so the service made this text and the test has to hand it to the holder.
        EXPECT_EQ(read(texts.keep(tag)), u"PART") << "a 0 cell receives a new text";

        metaTreePtrT name = 0;
        metaTreePtrT value = 0;
        service()->getFirstChild(tree.root(), &name);
        service()->getFirstChild(name, &value);
        // Already held through make(), so it isn't kept again after the call; the service writes
        // into the same text.
        mzStringHandle text = texts.make(u"replaced");
        EXPECT_EQ(service()->getString(value, &text), 0u);
        EXPECT_EQ(read(text), u"Ø 10 – 日本") << "a held text is replaced";

        // Unlike getString, which drops the old content, writeTokenText and renderText add to what
        // the text holds; the prefixes here and below prove it.
        mzStringHandle token = texts.make(u"token: ");
        EXPECT_EQ(service()->writeTokenText(value, &token), 0u);
        EXPECT_EQ(read(token), u"token: \"Ø 10 – 日本\"") << "the token text is appended";

        mzStringHandle rendered = texts.make(u"> ");
        EXPECT_EQ(service()->renderText(tree.root(), &rendered, 0, 0), 0u);
        EXPECT_EQ(read(rendered), u"> PART(NAME(\"Ø 10 – 日本\") TYP(EXTRUDE))");
    }
    EXPECT_EQ(kivoCoreTestAccess::stringStats().live, liveTexts) << "no text is left behind";
}

TEST(IMetaTreeApi, reportsTheLastErrorThroughItsOwnEntry) {
    textsC texts;
    metaTreePtrT root = 0;
    EXPECT_EQ(service()->parseText(texts.make(u"A(\n  B(1\n"), &root), 0u);
    EXPECT_EQ(root, 0u);
    uint32_t line = 0;
    uint32_t column = 0;
    mzStringHandle message = 0;
    EXPECT_EQ(service()->getLastError(&line, &column, &message), 0u);
    EXPECT_EQ(read(texts.keep(message)), u"expected ')' to close B opened at line 2");
    EXPECT_EQ(line, 3u);
    EXPECT_EQ(column, 1u);

    // The message cell still holds the first error's text, which the holder owns. The second
    // getLastError overwrites it with an empty text, so it must not be kept again.
    parsedC good(texts, u"A()");
    EXPECT_EQ(service()->getLastError(&line, &column, &message), 0u);
    EXPECT_EQ(read(message), u"") << "a success clears the error";
}

TEST(IMetaTreeApi, passesVariantsAsVariantServiceHandles) {
    auto getter =
        reinterpret_cast<getVariantServiceFn>(kivoCoreTestAccess::symbol("getVariantService"));
    ASSERT_NE(getter, nullptr);
    mzIVariantService* variants = nullptr;
    getter(&variants);
    const uint64_t liveVariants = kivoCoreTestAccess::variantStats().liveVariants;
    {
        textsC texts;
        parsedC tree(texts, u"<i4 5>");
        // No holder covers variants: this one cell serves both reads and is destroyed by hand at
        // the end of the scope.
        metaTreeVariantHandle value = 0;
        ASSERT_EQ(service()->getVariant(tree.root(), &value), 0u);
        ASSERT_NE(value, 0u) << "a 0 cell receives a new variant";
        int32_t number = 0;
        EXPECT_EQ(variants->getInt(value, &number), 0u);
        EXPECT_EQ(number, 5);

        EXPECT_EQ(service()->setVariant(tree.root(), 0), 0u) << "0 is the empty variant";
        ASSERT_EQ(service()->getVariant(tree.root(), &value), 0u);
        // Starts at -1 so that the 0 expected below can only come from the call.
        int32_t kind = -1;
        EXPECT_EQ(variants->kind(value, &kind), 0u);
        EXPECT_EQ(kind, 0) << "the variant in the cell was replaced";
        EXPECT_EQ(variants->destroy(&value), 0u);
    }
    // Two reads but one destroy: the count comes out even only if the second read left no variant
    // of its own or of the first behind.
    EXPECT_EQ(kivoCoreTestAccess::variantStats().liveVariants, liveVariants);
}

TEST(IMetaTreeApi, failsWithCodeOneAndLeavesTheAnswer) {
    textsC texts;
    parsedC tree(texts, u"A(\"x\")");
    // A value no call here would give, so any write to it shows. Only the getVariant call below
    // gets its address.
    metaTreePtrT untouched = 7;
    mzStringHandle text = texts.make(u"kept");
    struct caseS {
        const char* m_label;
        uint32_t m_code;
    };
    // The calls run while the array is being filled, from top to bottom, and the loop afterwards
    // only compares their codes. The root A is a name node holding a string, so it has no variant
    // to read and takes neither a variant nor a double.
    const caseS cases[] = {
        {"an entry without caller", service()->reserved41()},
        {"the extended load", service()->loadFileEx()},
        {"a missing out-parameter", service()->getFirstChild(tree.root(), nullptr)},
        {"a missing text cell", service()->getTag(tree.root(), nullptr)},
        {"reading a variant", service()->getVariant(tree.root(), &untouched)},
        {"writing a variant", service()->setVariant(tree.root(), 0)},
        {"a setter on the wrong kind", service()->setDouble(tree.root(), 1.5)},
    };
    for (const caseS& c : cases) {
        EXPECT_EQ(c.m_code, 1u) << c.m_label;
    }
    EXPECT_EQ(untouched, 7u);

    // Must come after the texts and the tree are made, because the string service refuses from
    // here on. Declared last, it is also destroyed first, before the tree and the texts are given
    // back.
    kivoCoreTestAccess::stringFailureGuardC refusing;
    EXPECT_EQ(service()->getTag(tree.root(), &text), 1u) << "the text cannot be written";
    metaTreePtrT made = 0;
    EXPECT_EQ(service()->newNamedNode(text, &made), 1u) << "the text cannot be read";
    EXPECT_EQ(made, 0u);
}

} // namespace
