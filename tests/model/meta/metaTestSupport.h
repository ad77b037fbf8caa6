// Helpers of the meta object core's tests: trees parsed from neutral text, the token texts of a
// chain, and a fixture that checks that a test leaves no node of the tree service alive.
#pragma once

#include "model/meta/metaObjectC.h"
#include "model/meta/metaTreeApi.h"

#include "metaTreeApiTestAccess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace metaTestSupport {

inline mzComStringC text(const std::string& utf8) {
    return mzComStringC::fromUtf8(utf8.c_str(), static_cast<int32_t>(utf8.size()));
}

inline int64_t liveNodes() {
    return metaTreeApiTestAccess::liveNodeCount();
}

// The n-th (from 0) child of the node with the key.
inline metaTreePtrT keyedChild(metaTreePtrT node, const char* key, int32_t n = 0) {
    return metaObjectC(node, 0).childByKeyNr(n, text(key));
}

// An owning façade over the root of the parsed text.
inline metaObjectC parsed(const std::string& neutralText) {
    metaObjectC tree = metaObjectC::loadFromString(text(neutralText), 1, 0);
    EXPECT_NE(tree.hasNode(), 0) << neutralText << "\n" << metaApi::lastError().message.toUtf8();
    return tree;
}

// The one-line rendering of the node's subtree.
inline std::string rendered(metaTreePtrT node) {
    return metaApi::writeText(node, 0, 0).toUtf8();
}

// The token texts of the chain from the node: tags, quoted strings, numbers.
inline std::vector<std::string> tokens(metaTreePtrT first) {
    std::vector<std::string> texts;
    for (metaTreePtrT node = first; node != 0; node = metaApi::getNext(node)) {
        mzComStringC token("");
        metaApi::writeTokenText(node, token);
        texts.push_back(token.toUtf8());
    }
    return texts;
}

// Checks at the end of each test that the nodes alive before it are all that are alive.
class metaTreeTestC : public ::testing::Test {
protected:
    void SetUp() override { m_liveBefore = liveNodes(); }
    void TearDown() override {
        EXPECT_EQ(liveNodes(), m_liveBefore) << "the test leaves nodes of the tree service";
    }

private:
    int64_t m_liveBefore = 0;
};

} // namespace metaTestSupport
