// Expressions of a part: a name, a type and a right-hand side that is evaluated on demand.
#pragma once

#include "NXMathTypes.h"
#include "NXObject.h"

#include <vector>

namespace NXOpen {

class Expression : public NXObject {
public:
    using NXObject::NXObject;

    /* "Number", "Integer", "Boolean", "String", "Point" or "Vector". */
    NXString Type() const;
    NXString RightHandSide() const;
    /* Throws on a syntax error and leaves the expression as it was. */
    void SetRightHandSide(const NXString& rhs);
    double Value() const;
    void SetValue(double value);
    int IntegerValue() const;
    bool BooleanValue() const;
    NXString StringValue() const;
    Point3d PointValue() const;
    Vector3d VectorValue() const;
    /* nullptr for an expression without unit. */
    Unit* Units() const;
    bool IsMeasurementExpression() const;
    bool IsNoEdit() const;
    bool IsUserLocked() const;
};

// The expressions of one part; owned by its part, iterated in creation order.
class ExpressionCollection {
public:
    explicit ExpressionCollection(tag_t part) : m_part(part) {}

    /* text is "name=rhs" (a name in use throws NX_ERR_EXPRESSION_EXISTS) or the right-hand side
       alone, of an expression NX names "p<n>". */
    Expression* CreateExpression(const NXString& type, const NXString& text);
    /* A system expression: text "name=rhs" names it (a name in use throws
       NX_ERR_EXPRESSION_EXISTS); any other text is the right-hand side of one named "p<n>". */
    Expression* CreateSystemExpression(const NXString& type, const NXString& text);
    Expression* CreateSystemExpression(const NXString& text);
    /* Throws NX_ERR_EXPRESSION_NOT_FOUND when the part has none of that name. */
    Expression* FindObject(const NXString& name);

    std::vector<Expression*> ToArray() const;
    /* Iteration over a copy taken by begin() and end(); begin() and end()
       give iterators of one copy in either order while the collection holds the same objects. */
    std::vector<Expression*>::iterator begin();
    std::vector<Expression*>::iterator end();

private:
    tag_t m_part;
    std::vector<Expression*> m_items;
};

} // namespace NXOpen
