// The fixture of the interactive-surface tests: a fresh session with a metric display part
// holding one block, and the tags of its body, a face and an edge.
#pragma once

#include "nxTestFixture.h"

#include "NXOpen/BasePart.h"
#include "NXOpen/PartCollection.h"
#include "NXOpen/Session.h"
#include "nxstandin/Script.h"
#include "nxstandin/TestQueries.h"
#include "uf.h"
#include "uf_modl.h"
#include "uf_modl_feat.h"
#include "uf_modl_topo.h"

class nxInteractiveTest : public nxSessionTest {
protected:
    void SetUp() override {
        nxSessionTest::SetUp();
        m_part = NXOpen::Session::GetSession()->Parts()->NewBase(
            file("ui.prt"), NXOpen::BasePart::UnitsMillimeters);
        ASSERT_NE(m_part, nullptr);
        tag_t block = nxstandin::testctl::makeBlock(m_part->Tag(), 10, 20, 30);
        ASSERT_EQ(UF_MODL_ask_feat_body(block, &m_body), 0);
        m_face = firstOf(UF_MODL_ask_body_faces);
        m_edge = firstOf(UF_MODL_ask_body_edges);
    }

    tag_t firstOf(int (*ask)(tag_t, uf_list_p_t*)) const {
        uf_list_p_t list = NULL_TAG;
        EXPECT_EQ(ask(m_body, &list), 0);
        tag_t first = NULL_TAG;
        EXPECT_EQ(UF_MODL_ask_list_item(list, 0, &first), 0);
        EXPECT_EQ(UF_MODL_delete_list(&list), 0);
        return first;
    }

    NXOpen::BasePart* m_part = nullptr;
    tag_t m_body = NULL_TAG;
    tag_t m_face = NULL_TAG;
    tag_t m_edge = NULL_TAG;
};
