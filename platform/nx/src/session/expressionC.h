// Expressions of a part: the payload of an expression object and the evaluator of right-hand
// sides (numbers, names of other expressions, + - * / and parentheses, Point(), Vector(),
// true/false, quoted strings, "//" comments; units take no part in arithmetic).
#pragma once

#include "session/objectRecordC.h"
#include "session/partStateC.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

namespace nxstandin {

class sessionC;

class expressionDataC : public objectPayloadC {
public:
    const char* kind() const override { return "expression"; }

    std::string typeName = "Number"; // Number, Integer, Boolean, String, Point, Vector
    std::string rhs;
    std::string unit; // unit type name, empty for none
    bool system = false;
    bool measurement = false;
    bool noEdit = false;
    bool userLocked = false;
};

struct expressionValueC {
    enum class kindE { Number, Boolean, String, Triple };
    kindE kind = kindE::Number;
    double number = 0.0;
    bool boolean = false;
    std::string text;
    std::array<double, 3> triple{};
};

/* Looks an expression's value up by name; throws nxErrorC when it cannot. */
using expressionLookupT = std::function<expressionValueC(const std::string& name)>;

/* Evaluates a right-hand side. A syntax error throws NX_ERR_EXPRESSION_SYNTAX, a failing name
   lookup is passed on. With a null lookup every name reads as 0 (a syntax check). */
expressionValueC evaluateExpression(const std::string& rhs, const expressionLookupT& lookup);

/* Evaluates the expression of that name in the part; unknown names and cycles throw
   NX_ERR_EXPRESSION_EVALUATION. */
expressionValueC evaluatePartExpression(const partStateC& part, const std::string& name);

/* The expression record of that name (exact compare), nullptr when the part has none. */
const objectRecordC* findExpression(const partStateC& part, const std::string& name);

/* True for a name NX accepts for an expression (a letter or '_' then letters, digits, '_'). */
bool isExpressionName(const std::string& name);

/* The text without the spaces and tabs at its ends. */
std::string trimmedBlanks(const std::string& text);

/* Splits "name = rhs" at the first '=' into the trimmed name and right-hand side; a text
   without '=' throws NX_ERR_EXPRESSION_SYNTAX. */
std::pair<std::string, std::string> splitExpressionText(const std::string& text);

/* The length unit of a part's numbers ("MilliMeter" or "Inch"), and whether an expression's unit
   is one of them (a length, not an angle or a plain number). */
std::string lengthUnitName(int partUnits);
bool isLengthUnit(const std::string& unit);

/* Adds an expression to the part: type "Number", "Integer", "Boolean", "String", "Point" or
   "Vector"; a name in use throws NX_ERR_EXPRESSION_EXISTS, a syntax error in rhs
   NX_ERR_EXPRESSION_SYNTAX. Numbers get the part's length unit. */
tag_t addExpression(sessionC& session, tag_t part, const std::string& type, const std::string& name,
                    const std::string& rhs, bool system);

/* The name of the part's next system expression: "p" and one more than the highest number of
   a "p<n>" expression ("p0" in a part without one). */
std::string nextSystemExpressionName(const partStateC& part);

/* Shortest text that reads back as value ("25", "0.1", "-1e-07"). */
std::string formatNumber(double value);

} // namespace nxstandin
