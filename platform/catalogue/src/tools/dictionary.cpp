// "scripting.dictionary": keys and values in insertion order. Keys compare by kind and value;
// with CompareMode 1 texts compare without case. Add of a key that exists fails; Item of a
// missing key answers the empty variant; an integer Item reads by position while no key is a
// number.

#include "internal/tools.h"

namespace kivocat::internal {

namespace {

// Provides two script containers: a dictionary over a vector of key and value pairs, and a plain
// array tool over a vector of values. The dictionary members that take a key go through findItem,
// a linear scan using sameKey under the current compare mode, so they agree on which keys are
// equal. Each container lives in the state of its own script object.
struct dictionaryS {
    std::vector<std::pair<variantC, variantC>> m_items;
    int32_t m_compareMode = 0;
};

bool isNumber(const variantC& v) {
    return v.kind() == kindE::I4 || v.kind() == kindE::I8 || v.kind() == kindE::R8;
}

bool sameKey(const variantC& a, const variantC& b, int32_t mode) {
    if (a.kind() == kindE::Str && b.kind() == kindE::Str) {
        return mode == 1 ? sameName(a.text(), b.text()) : a.text() == b.text();
    }
    double x = 0;
    double y = 0;
    // Numbers compare by value across kinds, so the integer 1 and the double 1.0 are one key. The
    // text "1" is no number here and falls through to the plain comparison.
    if (isNumber(a) && isNumber(b) && a.toDouble(&x) && b.toDouble(&y)) {
        return x == y;
    }
    return a == b;
}

dictionaryS& items(callS& c) {
    return c.self.state<dictionaryS>();
}

// The pointer refers into the vector and holds only until the next insertion or removal.
std::pair<variantC, variantC>* findItem(dictionaryS& d, const variantC& key) {
    for (auto& item : d.m_items) {
        if (sameKey(item.first, key, d.m_compareMode)) {
            return &item;
        }
    }
    return nullptr;
}

variantC argument(callS& c, size_t index) {
    if (index >= c.args.size()) {
        c.fail(u"wrong number of arguments for '" + std::u16string(c.member) + u"' of '" +
               c.self.label() + u"'");
    }
    return c.args[index];
}

variantC add(callS& c) {
    dictionaryS& d = items(c);
    const variantC key = argument(c, 0);
    // A duplicate is refused before anything is stored, so the existing value stays.
    if (findItem(d, key) != nullptr) {
        c.fail(u"key already exists");
    }
    d.m_items.emplace_back(key, argument(c, 1));
    return {};
}

bool keysAreNumbers(const dictionaryS& d) {
    for (const auto& item : d.m_items) {
        if (isNumber(item.first)) {
            return true;
        }
    }
    return false;
}

variantC item(callS& c) {
    dictionaryS& d = items(c);
    const variantC key = argument(c, 0);
    if (auto* found = findItem(d, key)) {
        return found->second;
    }
    // The key lookup comes first and the position is only a fallback. With the keys "a" and "b",
    // Item(1) answers the value of "b"; once a key 5 is added, Item(1) is just a missing key and
    // answers empty.
    if (key.kind() == kindE::I4 && !keysAreNumbers(d) && key.i4() >= 0 &&
        size_t(key.i4()) < d.m_items.size()) {
        return d.m_items[size_t(key.i4())].second;
    }
    return {};
}

void putItem(callS& c, const variantC& value) {
    dictionaryS& d = items(c);
    const variantC key = argument(c, 0);
    // The assigned value counts among the arguments, so one key and its value make two.
    if (c.args.size() != 2) {
        c.fail(u"Item is written with (key) = value");
    }
    if (auto* found = findItem(d, key)) {
        found->second = value;
        return;
    }
    // Writing never goes by position: with only text keys, Item(0) = x appends a new key 0, and
    // that numeric key also ends reading by position.
    d.m_items.emplace_back(key, value);
}

variantC column(callS& c, bool keys) {
    std::vector<variantC> out;
    for (const auto& item : items(c).m_items) {
        out.push_back(keys ? item.first : item.second);
    }
    return variantC(std::move(out));
}

} // namespace

objectRefC makeDictionary() {
    objectRefC d = makeObject(nextLabel(u"scripting.dictionary"));
    d->method(u"Add", &add, 2);
    d->method(u"Item", &item, 1);
    d->getter(u"Item", &item, 1);
    d->putter(u"Item", &putItem);
    d->method(
        u"Exists",
        [](callS& c) { return variantC::ofBool(findItem(items(c), argument(c, 0)) != nullptr); },
        1);
    d->method(
        u"Remove",
        [](callS& c) {
            dictionaryS& dict = items(c);
            if (auto* found = findItem(dict, argument(c, 0))) {
                // The distance from the start of the vector gives the index to erase, 2 for the
                // third item. Later items move down by one, which shifts their positions for Item.
                // A missing key is ignored.
                dict.m_items.erase(dict.m_items.begin() + (found - dict.m_items.data()));
            }
            return variantC();
        },
        1);
    d->method(
        u"RemoveAll",
        [](callS& c) {
            items(c).m_items.clear();
            return variantC();
        },
        0);
    d->getter(
        u"Count", [](callS& c) { return variantC(int32_t(items(c).m_items.size())); }, 0);
    d->method(
        u"Keys", [](callS& c) { return column(c, true); }, 0);
    d->method(
        u"Items", [](callS& c) { return column(c, false); }, 0);
    d->getter(
        u"CompareMode", [](callS& c) { return variantC(items(c).m_compareMode); }, 0);
    d->putter(u"CompareMode", [](callS& c, const variantC& mode) {
        int32_t value = 0;
        if (!mode.toInt(&value) || (value != 0 && value != 1)) {
            c.fail(u"CompareMode is 0 (binary) or 1 (text)");
        }
        // Keys already stored are not compared again: "A" and "a" added under mode 0 both remain,
        // and under mode 1 a lookup of either finds the one added first.
        items(c).m_compareMode = value;
    });
    return d;
}

objectRefC makeArrayTool() {
    objectRefC a = makeObject(nextLabel(u"qtrtools.array"));
    a->method(
        u"Add",
        [](callS& c) {
            c.self.state<std::vector<variantC>>().push_back(c.args[0]);
            return variantC();
        },
        1);
    a->getter(
        u"Count",
        [](callS& c) { return variantC(int32_t(c.self.state<std::vector<variantC>>().size())); },
        0);
    // One handler serves Item both as a method and as a property read. Unlike the dictionary's
    // Item, an index outside the array fails; with three values, 0 to 2 are accepted.
    const handlerT itemAt = [](callS& c) {
        const std::vector<variantC>& values = c.self.state<std::vector<variantC>>();
        const int32_t index = c.intArg(0);
        if (index < 0 || size_t(index) >= values.size()) {
            c.fail(u"index " + fromUtf8(std::to_string(index)) + u" out of range");
        }
        return values[size_t(index)];
    };
    a->method(u"Item", itemAt, 1);
    a->getter(u"Item", itemAt, 1);
    return a;
}

} // namespace kivocat::internal
