// The fixture of the feature library's tests: a fresh NX session whose work part holds a
// 100 x 50 x 20 block (volume 100000), the pool folder of the definition parts (the test's
// temporary folder), check-out files written there, and readers of the work part's state.
#pragma once

#include "vormlibFixture.h"

#include "geomcore/featurelib/featLib.h"

#include "uf_defs.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace featLibTest {

// A variable of the check-out document: its name and value (nullopt: VAR without VARVALUE).
struct variableS {
    std::string name;
    std::optional<std::string> value;
};

class featLibTestC : public vormlibTest::vormlibTestC {
protected:
    void SetUp() override;

    /* The pool folder, where definition parts and check-out files live. */
    std::string pool() const;
    /* checkout.kv3 in the pool: CADIDENT cadIdent, the pool as its "poolPath" and the
       variables as CURVARSET. Answers its path. */
    std::string writeCheckout(const std::string& cadIdent, const std::vector<variableS>& variables);
    /* featLib over a check-out file written as writeCheckout does, startFeatLib once. */
    int32_t insert(const std::string& cadIdent, const std::vector<variableS>& variables);

    /* The volume of the work part's only body. */
    double volume() const;
    /* The work block's top face. */
    tag_t workTopFace() const;
    /* The objects of the type in the work part. */
    int countInWorkPart(int type) const;
    /* The right-hand sides the UDF instances of the work part were given, "name=rhs". */
    std::vector<std::string> instanceExpressions() const;
    /* True when a part of that file is loaded. */
    static bool isLoaded(const std::string& file);
    /* True when a captured log line contains the text. */
    bool logged(const std::string& text) const;
};

} // namespace featLibTest
