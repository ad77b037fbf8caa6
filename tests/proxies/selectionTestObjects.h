// Native objects of the selection interfaces for the tests: every interface's operations
// answering empty values (made from its table), and small classes that record what they were
// called with, throw what a test asks or drive a step of a selection task.
#pragma once

#include "proxies/cadDistanceAnalysisC.h"
#include "proxies/cadModelRepresentationC.h"
#include "proxies/cadSelectionC.h"
#include "proxies/cadSelectionContextC.h"
#include "proxies/cadSelectionFilterC.h"
#include "proxies/cadSelectionManagerC.h"
#include "proxies/cadSelectionQueryC.h"
#include "proxies/cadSelectionWorkflowC.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "modelTestObjects.h"

// In the interfaces' namespace, where the names of their tables are found.
namespace KivoCadProxies::selectionTest {

namespace kcp = KivoCadProxies;
using kcp::modelTest::ignoreArguments;

#define KV_TEST_DEFAULT_N(R, Name, PARAMS, ARGS, VIA, ROW, SENT)                                   \
    KV_TEST_DEFAULT_X(R, Name, PARAMS, ARGS, VIA)
#define KV_TEST_SELECTION_ROWS(ROWS) ROWS(KV_TEST_DEFAULT_X, KV_TEST_DEFAULT_S, KV_TEST_DEFAULT_N)

/// A native object of interface I that hands itself out to scripts.
template <class I> class nativeSelectionT : public I {
public:
    mzIDispatchC getScriptObject() override { return mzIDispatchC(this); }
};

/// A native object of interface I answering empty values to the operations of the tables given.
#define KV_TEST_SELECTION_NATIVE(NAME, I, ...)                                                     \
    class NAME : public nativeSelectionT<I> {                                                      \
    public:                                                                                        \
        __VA_ARGS__                                                                                \
    };

KV_TEST_SELECTION_NATIVE(selectionBaseC, kcp::cadSelectionC,
                         KV_TEST_SELECTION_ROWS(CAD_SELECTION_ROWS))
KV_TEST_SELECTION_NATIVE(selectionManagerBaseC, kcp::cadSelectionManagerC,
                         KV_TEST_SELECTION_ROWS(CAD_SELECTION_MANAGER_ROWS))
KV_TEST_SELECTION_NATIVE(filterBaseC, kcp::cadSelectionFilterC,
                         KV_TEST_SELECTION_ROWS(CAD_SELECTION_FILTER_ROWS))
KV_TEST_SELECTION_NATIVE(filterCallbackBaseC, kcp::cadSelectionFilterCallbackC,
                         KV_TEST_SELECTION_ROWS(CAD_SELECTION_ACCEPTS_ROWS))
KV_TEST_SELECTION_NATIVE(distanceAnalysisBaseC, kcp::cadDistanceAnalysisC,
                         KV_TEST_SELECTION_ROWS(CAD_DISTANCE_ANALYSIS_ROWS))
KV_TEST_SELECTION_NATIVE(contextBaseC, kcp::cadSelectionContextC,
                         KV_TEST_SELECTION_ROWS(CAD_SELECTION_QUERY_FINISHED_ROWS)
                             KV_TEST_SELECTION_ROWS(CAD_SELECTION_CONTEXT_ROWS))
KV_TEST_SELECTION_NATIVE(queryBaseC, kcp::cadSelectionQueryC,
                         KV_TEST_SELECTION_ROWS(CAD_SELECTION_QUERY_ROWS))
KV_TEST_SELECTION_NATIVE(workflowBaseC, kcp::cadSelectionWorkflowC,
                         KV_TEST_SELECTION_ROWS(CAD_SELECTION_WORKFLOW_ROWS))

/// A selection that records the point, highlight and context it is given; its context is
/// m_context.
class testSelectionC : public selectionBaseC {
public:
    explicit testSelectionC(std::string label = "selection") : m_label(std::move(label)) {}

    mzComStringC ToString() override { return mzComStringC(m_label.c_str()); }
    ProxyPtrT<kcp::cadModelRepresentationC> GetContext() override { return m_context; }
    int32_t SetContext(ProxyPtrT<kcp::cadModelRepresentationC> context) override {
        m_context = context;
        return note("SetContext");
    }
    int32_t SetPoint(vec3d point) override {
        m_point = point;
        return note("SetPoint");
    }
    int32_t SetHighlight(bool highlight) override {
        m_highlight = highlight;
        return note("SetHighlight");
    }

    std::string m_label;
    std::vector<std::string> m_calls;
    ProxyPtrT<kcp::cadModelRepresentationC> m_context;
    vec3d m_point{-1.0};
    bool m_highlight = false;

private:
    int32_t note(const char* call) {
        m_calls.push_back(call);
        return 1;
    }
};

/// A manager that records the preselection it is given.
class testSelectionManagerC : public selectionManagerBaseC {
public:
    int32_t AddPreselection(ProxyPtrT<kcp::cadSelectionC> selection) override {
        m_preselection = selection;
        ++m_added;
        return 1;
    }

    ProxyPtrT<kcp::cadSelectionC> m_preselection;
    int m_added = 0;
};

/// A filter and a filter callback whose "Accepts" throws cadExceptionC {7, "S", "d"}.
class throwingFilterC : public filterBaseC {
public:
    bool Accepts(ProxyPtrT<kcp::cadSelectionC>, ProxyPtrT<kcp::cadSelectionQueryC>,
                 mzComVariantC) override;
};
class throwingFilterCallbackC : public filterCallbackBaseC {
public:
    bool Accepts(ProxyPtrT<kcp::cadSelectionC>, ProxyPtrT<kcp::cadSelectionQueryC>,
                 mzComVariantC) override;
};

/// A distance analysis that records whether the selections it was given were null.
class testDistanceAnalysisC : public distanceAnalysisBaseC {
public:
    double GetDistanceBetween(ProxyPtrT<kcp::cadSelectionC> first,
                              ProxyPtrT<kcp::cadSelectionC> second) override {
        m_nulls = std::string(first ? "object" : "null") + "," + (second ? "object" : "null");
        return 2.5;
    }

    std::string m_nulls;
};

/// A context that records the calls of its query-by-name operations; it has no finished
/// callback unless m_finished is set.
class testContextC : public contextBaseC {
public:
    int32_t OnQueryFinished(ProxyPtrT<kcp::cadSelectionQueryC>, mzComStringC resultText,
                            mzComVariantC) override {
        m_calls.push_back("OnQueryFinished(" + resultText.toUtf8() + ")");
        return 4;
    }
    ProxyPtrT<kcp::cadSelectionContextFinishedC> GetContextFinishedCallback() override {
        return m_finished;
    }
    int32_t SetWorkflowCallback(ProxyPtrT<kcp::cadSelectionWorkflowC> workflow) override {
        m_workflow = workflow;
        m_calls.push_back("SetWorkflowCallback");
        return 1;
    }
    ProxyPtrT<kcp::cadSelectionC> GetSelectionByQueryNameAndIndex(mzComStringC queryName,
                                                                  int32_t index) override {
        m_calls.push_back("GetSelectionByQueryNameAndIndex(" + queryName.toUtf8() + "," +
                          std::to_string(index) + ")");
        return {};
    }

    std::vector<std::string> m_calls;
    ProxyPtrT<kcp::cadSelectionContextFinishedC> m_finished;
    ProxyPtrT<kcp::cadSelectionWorkflowC> m_workflow;
};

/// The native query callback of a test course: adds three selections ("first", "second",
/// "third") to the query in this order, keeps the user data and answers "end".
class threePicksCallbackC : public nativeSelectionT<kcp::cadSelectionQueryCallbackC> {
public:
    mzComStringC Execute(ProxyPtrT<kcp::cadSelectionQueryC> query, mzComVariantC userData) override;

    std::vector<ProxyPtrT<kcp::cadSelectionC>> m_picks;
    mzComVariantC m_userData;
};

} // namespace KivoCadProxies::selectionTest

namespace proxiesTest {

using KivoCadProxies::selectionTest::contextBaseC;
using KivoCadProxies::selectionTest::queryBaseC;
using KivoCadProxies::selectionTest::selectionBaseC;
using KivoCadProxies::selectionTest::testContextC;
using KivoCadProxies::selectionTest::testDistanceAnalysisC;
using KivoCadProxies::selectionTest::testSelectionC;
using KivoCadProxies::selectionTest::testSelectionManagerC;
using KivoCadProxies::selectionTest::threePicksCallbackC;
using KivoCadProxies::selectionTest::throwingFilterC;
using KivoCadProxies::selectionTest::throwingFilterCallbackC;
using KivoCadProxies::selectionTest::workflowBaseC;

} // namespace proxiesTest
