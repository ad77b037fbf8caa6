// Expression and ExpressionCollection over the part's expression records.
#include "NXOpen/Expression.h"

#include "NXOpen/Unit.h"
#include "nxopen/proxies.h"
#include "session/entryGuard.h"
#include "session/expressionC.h"

#include <cmath>

using namespace nxstandin;

namespace {

using kindE = expressionValueC::kindE;

// Callers may use the reference without a check of their own, because fail does not come back when
// the object holds another kind of payload. It refers into the record's current payload, so it
// must be read before that payload is replaced, as changeRhs does.
const expressionDataC& dataOf(const sessionC& session, tag_t tag) {
    const auto* data = session.object(tag).as<expressionDataC>();
    if (!data) {
        fail(NX_ERR_WRONG_OBJECT_TYPE, "not an expression");
    }
    return *data;
}

// Works the value out again on each call, by the record's name and in the state of the part that
// owns the expression, so nothing is cached here. The kind has to match exactly and no conversion
// is tried: asking for a Number where the evaluation gives a Boolean fails with the expression's
// name as the message.
expressionValueC valueOf(sessionC& session, tag_t tag, kindE wanted) {
    const objectRecordC& record = session.object(tag);
    expressionValueC value =
        evaluatePartExpression(*session.part(session.owningPart(tag)).state, record.name);
    if (value.kind != wanted) {
        fail(NX_ERR_EXPRESSION_TYPE, record.name);
    }
    return value;
}

// The single way by which both setters change an expression. Either flag, noEdit or userLocked, is
// enough to refuse the change, and the refusal comes before the new text is even looked at.
void changeRhs(sessionC& session, tag_t tag, const std::string& rhs) {
    const expressionDataC& current = dataOf(session, tag);
    if (current.noEdit || current.userLocked) {
        fail(NX_ERR_EXPRESSION_TYPE, session.object(tag).name + " cannot be edited");
    }
    // The result is thrown away: the call stands here so that text which cannot be evaluated ends
    // the change while the record is still untouched.
    evaluateExpression(rhs, nullptr);
    // A full copy keeps the type name, unit and flags, and only the right-hand side differs. The
    // new payload then takes the place of the old one, which is never written to, so the copy has
    // to be made while current still refers to it.
    auto data = std::make_shared<expressionDataC>(current);
    data->rhs = rhs;
    session.editObject(tag).payload = data;
}

} // namespace

namespace NXOpen {

NXString Expression::Type() const {
    return openCall("Expression::Type",
                    [&](sessionC& session) { return NXString(dataOf(session, Tag()).typeName); });
}

// Gives the stored text without evaluating it, so a formula comes back as a formula; Value() is
// the call that computes it.
NXString Expression::RightHandSide() const {
    return openCall("Expression::RightHandSide",
                    [&](sessionC& session) { return NXString(dataOf(session, Tag()).rhs); });
}

void Expression::SetRightHandSide(const NXString& rhs) {
    openCall("Expression::SetRightHandSide",
             [&](sessionC& session) { changeRhs(session, Tag(), rhs.str()); });
}

double Expression::Value() const {
    return openCall("Expression::Value", [&](sessionC& session) {
        return valueOf(session, Tag(), kindE::Number).number;
    });
}

// A number is stored as text like any other right-hand side. Setting 12 on an expression whose
// text was "p1*2" replaces the formula, and with it the dependence on p1. The checks of changeRhs
// apply here too.
void Expression::SetValue(double value) {
    openCall("Expression::SetValue",
             [&](sessionC& session) { changeRhs(session, Tag(), formatNumber(value)); });
}

// std::lround rounds halves away from zero: 2.4 gives 2, 2.5 gives 3 and -2.5 gives -3. A plain
// cast would cut 2.9 down to 2.
int Expression::IntegerValue() const {
    return openCall("Expression::IntegerValue", [&](sessionC& session) {
        return static_cast<int>(std::lround(valueOf(session, Tag(), kindE::Number).number));
    });
}

bool Expression::BooleanValue() const {
    return openCall("Expression::BooleanValue", [&](sessionC& session) {
        return valueOf(session, Tag(), kindE::Boolean).boolean;
    });
}

NXString Expression::StringValue() const {
    return openCall("Expression::StringValue", [&](sessionC& session) {
        return NXString(valueOf(session, Tag(), kindE::String).text);
    });
}

// Points and vectors are both the Triple kind, so this call and VectorValue() accept the same
// expressions and differ only in the type they return. The caller has to know which meaning
// applies.
Point3d Expression::PointValue() const {
    return openCall("Expression::PointValue", [&](sessionC& session) {
        auto t = valueOf(session, Tag(), kindE::Triple).triple;
        return Point3d{t[0], t[1], t[2]};
    });
}

Vector3d Expression::VectorValue() const {
    return openCall("Expression::VectorValue", [&](sessionC& session) {
        auto t = valueOf(session, Tag(), kindE::Triple).triple;
        return Vector3d{t[0], t[1], t[2]};
    });
}

Unit* Expression::Units() const {
    return openCall("Expression::Units", [&](sessionC& session) -> Unit* {
        // The record keeps its unit in a form the session turns into a tag. When that gives no tag
        // the answer is nullptr, so callers must test the pointer before they use it.
        tag_t unit = session.unitTag(dataOf(session, Tag()).unit);
        return unit == NULL_TAG ? nullptr : proxyAs<Unit>(session, unit);
    });
}

bool Expression::IsMeasurementExpression() const {
    return openCall("Expression::IsMeasurementExpression",
                    [&](sessionC& session) { return dataOf(session, Tag()).measurement; });
}

bool Expression::IsNoEdit() const {
    return openCall("Expression::IsNoEdit",
                    [&](sessionC& session) { return dataOf(session, Tag()).noEdit; });
}

bool Expression::IsUserLocked() const {
    return openCall("Expression::IsUserLocked",
                    [&](sessionC& session) { return dataOf(session, Tag()).userLocked; });
}

// ---- ExpressionCollection ----

Expression* ExpressionCollection::CreateExpression(const NXString& type, const NXString& text) {
    return openCall("ExpressionCollection::CreateExpression", [&](sessionC& session) {
        // A text without "=" is the right-hand side alone: NX names the expression as it names
        // system expressions ("p<n>"), but it is the user's.
        const bool bare = text.str().find('=') == std::string::npos;
        // The added "=" lets one splitter serve both forms. The text "25" is split as "=25" and
        // its name is then filled in below, while "w=25" is split as it stands and keeps the name
        // w.
        auto [name, rhs] =
            bare ? splitExpressionText("=" + text.str()) : splitExpressionText(text.str());
        if (bare) {
            name = nextSystemExpressionName(*session.part(m_part).state);
        }
        // The final argument is false here and true in CreateSystemExpression; otherwise both
        // calls register the expression in the same way.
        tag_t tag = addExpression(session, m_part, type.str(), name, rhs, false);
        return proxyAs<Expression>(session, tag);
    });
}

namespace {

// The name and right-hand side of a system expression's text: "name=rhs" names it, any other
// text (no "=", or no expression name before it) is the right-hand side alone, name "".
std::pair<std::string, std::string> systemExpressionText(const std::string& text) {
    if (text.find('=') != std::string::npos) {
        auto named = splitExpressionText(text);
        // An "=" somewhere in the text does not prove that a name stands before it. Unless the
        // first half is a valid expression name, the split is dropped and the whole text is
        // treated as a right-hand side.
        if (isExpressionName(named.first)) {
            return named;
        }
    }
    // The split is used for its second half alone. The empty name tells the caller to choose one.
    return {"", splitExpressionText("=" + text).second};
}

} // namespace

Expression* ExpressionCollection::CreateSystemExpression(const NXString& type,
                                                         const NXString& text) {
    return openCall("ExpressionCollection::CreateSystemExpression", [&](sessionC& session) {
        auto [name, rhs] = systemExpressionText(text.str());
        // Only a text without a usable name draws a generated one; a name given in the text is
        // kept.
        if (name.empty()) {
            name = nextSystemExpressionName(*session.part(m_part).state);
        }
        tag_t tag = addExpression(session, m_part, type.str(), name, rhs, true);
        return proxyAs<Expression>(session, tag);
    });
}

Expression* ExpressionCollection::CreateSystemExpression(const NXString& text) {
    return CreateSystemExpression("Number", text);
}

// A name that is not in the part ends in a failure, never in a null pointer, so callers need no
// null test but must be ready for the error.
Expression* ExpressionCollection::FindObject(const NXString& name) {
    return openCall("ExpressionCollection::FindObject", [&](sessionC& session) {
        const objectRecordC* record = findExpression(*session.part(m_part).state, name.str());
        if (!record) {
            fail(NX_ERR_EXPRESSION_NOT_FOUND, name.str());
        }
        return proxyAs<Expression>(session, record->tag);
    });
}

std::vector<Expression*> ExpressionCollection::ToArray() const {
    return openCall("ExpressionCollection::ToArray", [&](sessionC& session) {
        std::vector<Expression*> all;
        // Goes through all objects of the part and picks expressions by the record's type number,
        // in the order in which the part holds its objects.
        for (const auto& record : session.part(m_part).state->objects) {
            if (record->type == UF_stand_in_expression_type) {
                all.push_back(proxyAs<Expression>(session, record->tag));
            }
        }
        return all;
    });
}

// Both begin() and end() collect the expressions anew and pass them to iterationCopy with m_items.
// A range loop needs its two iterators to point into the same vector, so these two methods must be
// changed together.
std::vector<Expression*>::iterator ExpressionCollection::begin() {
    return iterationCopy(m_items, ToArray()).begin();
}

std::vector<Expression*>::iterator ExpressionCollection::end() {
    return iterationCopy(m_items, ToArray()).end();
}

} // namespace NXOpen
