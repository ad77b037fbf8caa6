// Helpers of the meta tree service tests: parsing with a check, releasing trees at scope end,
// reading whole files and comparing output with golden files.
#pragma once

#include "core/metaTreeCore.h"
#include "core/textCodec.h"

#include "testSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace metatree::testing {

inline std::filesystem::path dataPath(const std::string& name) {
    return std::filesystem::path(VORMNX_METATREE_DATA_DIR) / name;
}

// Compares the text with the golden file; on a mismatch writes it beside the golden file as
// <name>.actual, which a later match removes.
inline void expectMatchesGolden(const std::string& actual, const std::filesystem::path& golden) {
    std::filesystem::path written = golden;
    written += ".actual";
    if (actual == testSupport::readFileBytes(golden)) {
        std::filesystem::remove(written);
        return;
    }
    testSupport::writeFileBytes(written, actual);
    ADD_FAILURE() << "output differs from " << golden << "; see " << written;
}

// Owns a chain or node for one test and releases it at scope end.
class treeGuardC {
public:
    explicit treeGuardC(nodeHandleT node = 0) : m_node(node) {}
    ~treeGuardC() { releaseNode(m_node); }
    treeGuardC(const treeGuardC&) = delete;
    treeGuardC& operator=(const treeGuardC&) = delete;
    nodeHandleT get() const { return m_node; }

private:
    nodeHandleT m_node;
};

inline nodeHandleT parseOrFail(const std::string& text) {
    nodeHandleT root = parseUtf8(text);
    EXPECT_NE(root, 0u) << "text: " << text << "\nerror: " << toUtf8(lastError().message);
    return root;
}

inline std::string render(nodeHandleT node, std::uint32_t mode = 1) {
    std::string text;
    EXPECT_TRUE(renderUtf8(node, text, mode)) << toUtf8(lastError().message);
    return text;
}

// Two chains are equal node by node (subtrees compared exactly) and equally long.
inline bool chainsAreEqual(nodeHandleT first, nodeHandleT second) {
    for (; first != 0 && second != 0; first = getNext(first), second = getNext(second)) {
        if (compareTrees(first, second, 1) != 0) {
            return false;
        }
    }
    return first == 0 && second == 0;
}

// The children of a node as their token texts, for short checks of order and content.
inline std::vector<std::string> childTokens(nodeHandleT parent) {
    std::vector<std::string> tokens;
    for (nodeHandleT child = getFirstChild(parent); child != 0; child = getNext(child)) {
        std::u16string text;
        writeTokenText(child, text);
        tokens.push_back(toUtf8(text));
    }
    return tokens;
}

} // namespace metatree::testing
