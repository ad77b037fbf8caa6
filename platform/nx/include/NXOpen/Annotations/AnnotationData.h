// The values PMI is made of before it is made: associativities, appended texts, lettering
// preferences, PMI data, leader data and dimension data. Each records every setting in order
// as (setting, value) texts; points as "x y z", objects as "#<tag>". They belong to the part's
// annotation manager (or annotation preferences) and live as long as the session; Dispose only
// marks them released.
#pragma once

#include "../../uf_defs.h"
#include "../NXMathTypes.h"
#include "../NXString.h"
#include "../SelectDisplayableObject.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace NXOpen {

class NXObject;
class View;

namespace Annotations {

// Settings in the order they were made.
class RecordedValues {
public:
    using ValuesT = std::vector<std::pair<std::string, std::string>>;
    const ValuesT& Values() const { return m_values; }
    void Dispose() { m_disposed = true; }
    bool Disposed() const { return m_disposed; }

protected:
    void Record(const std::string& setting, const std::string& value);
    void Record(const std::string& setting, const Point3d& point);
    void Record(const std::string& setting, const NXObject* object);
    void Record(const std::string& setting, double value);
    void Append(const std::string& prefix, const RecordedValues& other);

private:
    ValuesT m_values;
    bool m_disposed = false;
};

class Associativity : public RecordedValues {
public:
    void SetObjectView(View* view);
    void SetPointOption(int option);
    void SetFirstObject(NXObject* object);
    void SetSecondObject(NXObject* object);
    void SetPickPoint(const Point3d& point);
};

class AppendedText : public RecordedValues {
public:
    void SetBeforeText(const std::vector<NXString>& lines);
    void SetAfterText(const std::vector<NXString>& lines);
};

class LetteringPreferences : public RecordedValues {
public:
    /* 1..9 (top left .. bottom right); another throws NX_ERR_INVALID_ARGUMENT. */
    void SetAlignmentPosition(int position);
    int AlignmentPosition() const { return m_alignment; }

private:
    int m_alignment = 5;
};

class PmiData : public RecordedValues {};

class LeaderData : public RecordedValues {
public:
    void SetStubSize(double size);
    void SetStubSide(int side);
    void SetArrowhead(int arrowhead);
    void SetVerticalAttachment(int attachment);
    /* The leader's terminating object, view and point (read when the leader is appended). */
    SelectDisplayableObject* Leader() { return &m_leader; }
    const SelectDisplayableObject& LeaderValue() const { return m_leader; }

private:
    SelectDisplayableObject m_leader;
};

class DimensionData : public RecordedValues {
public:
    /* Associativity 1 or 2 (another index throws NX_ERR_INVALID_ARGUMENT): the objects'
       settings are copied now. */
    void SetAssociativity(int index, const std::vector<Associativity*>& associativities);
    void SetLetteringPreferences(LetteringPreferences* preferences);
    void SetAppendedText(AppendedText* text);
};

// The annotation values of a part (Part::Annotations).
class AnnotationManager {
public:
    // The values it makes belong to no part until an annotation is built from them.
    explicit AnnotationManager(tag_t /*part*/) {}

    DimensionData* NewDimensionData();
    Associativity* NewAssociativity();
    AppendedText* NewAppendedText();
    PmiData* NewPmiData();
    LeaderData* CreateLeaderData();

private:
    template <class T> T* keep();
    std::vector<std::unique_ptr<RecordedValues>> m_values;
};

} // namespace Annotations

namespace Preferences {

// The annotation preferences of a part (PartPreferences::Annotation).
class AnnotationPreferences {
public:
    explicit AnnotationPreferences(tag_t part) : m_part(part) {}

    /* New lettering preferences with the part's defaults (alignment 5), kept until the
       session ends. */
    Annotations::LetteringPreferences* GetLetteringPreferences();

private:
    tag_t m_part;
    std::vector<std::unique_ptr<Annotations::LetteringPreferences>> m_lettering;
};

} // namespace Preferences
} // namespace NXOpen
