/*
 * Turns a caller's fields into JSON and back by running one `fields` function against a Record,
 * which is a writer or a reader. WriteRecord uses TextWriter for compact text and JsonWriter for
 * indented text; ReadRecord checks the depth, parses, and hands the tree to JsonReader. Each of
 * the three keeps a stack of open objects and lists, so every successful Begin needs its End, and
 * inside a list Element comes before the nameless value it holds. A field that is absent or does
 * not fit keeps the value the caller had, and the read as a whole still succeeds.
 */
#include "engine/storage/record.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/storage/json_depth.h"

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// One open object or array of a tree. `element` is the list item last chosen by Element, and a
// null name refers to it. The pointers stay good only while the containers above are not added to,
// which holds as long as the inner level is closed first.
struct Level {
    Json* node;
    Json* element = nullptr;
};

class JsonWriter final : public Record {
public:
    // The stack points at this object's own root_, so a copied writer would go on filling the
    // original.
    JsonWriter() : Record(false) { stack_.push_back({&root_}); }
    Json root_ = Json::object();

private:
    // A null name needs an earlier Element call, since the element pointer is followed unchecked.
    // A name used twice in one object replaces the first value here, whereas TextWriter writes
    // both, so names must be unique.
    Json& Target(const char* name) {
        Level& top = stack_.back();
        return name ? (*top.node)[name] : *top.element;
    }
    void Bool(const char* name, bool& value) override { Target(name) = value; }
    void Int(const char* name, int& value) override { Target(name) = value; }
    void Int64(const char* name, int64_t& value) override { Target(name) = value; }
    void Double(const char* name, double& value) override {
        // JSON has no NaN or infinity: they are written as null and read back as the default.
        if (std::isfinite(value))
            Target(name) = value;
        else
            Target(name) = nullptr;
    }
    void String(const char* name, std::string& value) override { Target(name) = value; }
    void Floats(const char* name, float* values, int count) override {
        static const char* axes[] = {"x", "y", "z", "w"};
        Json& target = Target(name);
        target = Json::object();
        // There are four axis names, so count may be at most 4.
        for (int i = 0; i < count; ++i) target[axes[i]] = DecimalOf(values[i]);
    }
    bool Has(const char*) override { return true; }
    bool BeginObject(const char* name) override {
        Json& target = Target(name);
        // Set before any field is written, so an object without fields comes out as {} and not as
        // null.
        target = Json::object();
        stack_.push_back({&target});
        return true;
    }
    void EndObject() override { stack_.pop_back(); }
    int BeginList(const char* name, int count) override {
        Json& target = Target(name);
        target = Json::array();
        // All places are made in advance: the array does not grow while Element holds a pointer
        // into it, and an element that writes nothing stays null.
        for (int i = 0; i < count; ++i) target.push_back(nullptr);
        stack_.push_back({&target});
        return count;
    }
    void Element(int index) override { stack_.back().element = &(*stack_.back().node)[static_cast<size_t>(index)]; }
    void EndList() override { stack_.pop_back(); }

    std::vector<Level> stack_;
};

/// Writes compact text straight from the fields, without building a tree first: a save trigger serialises the whole
/// save every time, and the tree cost ten times the writing. Every scalar is spelled by the JSON library itself, so
/// the text is the same as that of the tree writer.
class TextWriter final : public Record {
public:
    // The outer braces are written here and in Finish, so `fields` writes only what stands between
    // them.
    TextWriter() : Record(false) {
        text_ += '{';
        stack_.push_back({});
    }
    // Moves the text out, so it can be called only once, after all objects and lists are closed.
    std::string Finish() {
        text_ += '}';
        return std::move(text_);
    }

private:
    // State of one open object or list. `first` decides whether a comma is due before the next
    // value.
    struct Frame {
        bool first = true;
        bool elementPending = false;  ///< an element was entered and nothing has been written for it yet
    };

    /// Starts a value: the separator, and the key inside an object.
    void Open(const char* name) {
        Frame& top = stack_.back();
        if (!top.first) text_ += ',';
        top.first = false;
        top.elementPending = false;
        if (name) {
            Append(std::string_view(name));
            text_ += ':';
        }
    }
    /// A quoted string: plain printable ASCII as it stands, anything needing escapes through the library.
    void Append(std::string_view text) {
        // Bytes from 0x80 up fail this test whether char is signed or not, so all non-ASCII text
        // goes through the library, which also replaces invalid UTF-8.
        bool plain = std::all_of(text.begin(), text.end(),
                                 [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
        if (!plain) {
            text_ += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
            return;
        }
        text_ += '"';
        text_ += text;
        text_ += '"';
    }
    void Append(int64_t value) {
        // The longest value, -9223372036854775808, takes 20 characters, so 24 are enough. No
        // terminator is written; the returned pointer marks the end.
        char digits[24];
        text_.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    /// The library's own shortest form ("0.1", "1.0", "1e+21"); JSON has no NaN or infinity, so those are null.
    void Append(double value) {
        if (!std::isfinite(value)) {
            text_ += "null";
            return;
        }
        char digits[64];
        text_.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof digits, value));
    }
    // Must run before the next element starts and before the list closes. In a list of three where
    // only the middle one writes 5, Element(1) writes the first null, Int writes ",5" and EndList
    // writes ",null", giving [null,5,null].
    void FlushPendingElement() {
        if (stack_.back().elementPending) {  // an element that wrote nothing is null
            Open(nullptr);
            text_ += "null";
        }
    }

    void Bool(const char* name, bool& value) override {
        Open(name);
        text_ += value ? "true" : "false";
    }
    void Int(const char* name, int& value) override {
        Open(name);
        // Without the cast an int would fit the int64_t and double overloads equally well and the
        // call would not compile.
        Append(static_cast<int64_t>(value));
    }
    void Int64(const char* name, int64_t& value) override {
        Open(name);
        Append(value);
    }
    void Double(const char* name, double& value) override {
        Open(name);
        Append(value);
    }
    void String(const char* name, std::string& value) override {
        Open(name);
        Append(std::string_view(value));
    }
    void Floats(const char* name, float* values, int count) override {
        static const char* axes[] = {"x", "y", "z", "w"};
        Open(name);
        text_ += '{';
        for (int i = 0; i < count; ++i) {
            if (i > 0) text_ += ',';
            Append(std::string_view(axes[i]));
            text_ += ':';
            Append(DecimalOf(values[i]));
        }
        text_ += '}';
    }
    bool Has(const char*) override { return true; }
    bool BeginObject(const char* name) override {
        Open(name);
        text_ += '{';
        // Pushed after Open, which has by then settled the comma and the pending mark of the
        // enclosing level.
        stack_.push_back({});
        return true;
    }
    void EndObject() override {
        stack_.pop_back();
        text_ += '}';
    }
    int BeginList(const char* name, int count) override {
        Open(name);
        text_ += '[';
        stack_.push_back({});
        return count;
    }
    // The index is not used: elements appear in the order they are entered, so callers must go
    // from 0 upwards without gaps to match JsonWriter.
    void Element(int) override {
        FlushPendingElement();
        stack_.back().elementPending = true;
    }
    void EndList() override {
        FlushPendingElement();
        stack_.pop_back();
        text_ += ']';
    }

    std::string text_;
    std::vector<Frame> stack_;
};

// Reads fields from a parsed tree that must outlive it. Both report lists belong to the caller and
// may be null, in which case nothing is noted.
class JsonReader final : public Record {
public:
    JsonReader(const Json& root, std::vector<std::string>* mistyped, std::vector<std::string>* clamped)
        : Record(true), mistyped_(mistyped), clamped_(clamped) {
        // Level is shared with JsonWriter and holds a plain pointer, hence the cast; the reader
        // itself assigns nothing in the tree.
        stack_.push_back({const_cast<Json*>(&root)});
    }

private:
    // Joins the steps as they are, since each brings its own separator. Inside element 2 of the
    // list "parts" in the object "car", the steps "car", ".parts" and "[2]" with the name "name"
    // give "car.parts[2].name".
    std::string PathTo(const char* name) const {
        std::string path;
        for (const std::string& step : path_) path += step;
        if (name) path += (path.empty() ? "" : ".") + std::string(name);
        return path;
    }
    void Refused(const char* name) override {
        if (mistyped_) mistyped_->push_back(PathTo(name));
    }
    // Gives lines such as "volume 12 to 10".
    void Clamped(const char* name, const std::string& was, const std::string& now) override {
        if (clamped_) clamped_->push_back(PathTo(name) + " " + was + " to " + now);
    }
    // Null means absent. That includes a name asked for directly inside a list, where only the
    // current element can be read.
    const Json* Source(const char* name) {
        Level& top = stack_.back();
        if (!name) return top.element;
        if (!top.node->is_object()) return nullptr;
        auto found = top.node->find(name);
        return found == top.node->end() ? nullptr : &*found;
    }
    /// Notes a present value of the wrong type; null stands for "no value" and is not a mistake.
    void Check(const char* name, const Json* source, bool fits) {
        if (!mistyped_ || !source || fits || source->is_null()) return;
        mistyped_->push_back(PathTo(name));
    }
    void Enter(const char* name) {
        // A nameless object adds an empty step, so that EndObject can pop one step in either case.
        path_.push_back(name ? (path_.empty() ? "" : ".") + std::string(name) : std::string());
    }
    void Bool(const char* name, bool& value) override {
        const Json* source = Source(name);
        Check(name, source, source && source->is_boolean());
        if (source && source->is_boolean()) value = source->get<bool>();
    }
    void Int(const char* name, int& value) override {
        // Starts from the caller's value, so when Int64 finds nothing usable the same value is
        // assigned back. 3000000000 passes Int64 but not the range test below, and is noted there
        // for the first time.
        int64_t wide = value;
        Int64(name, wide);
        if (wide >= INT32_MIN && wide <= INT32_MAX)
            value = static_cast<int>(wide);
        else
            Check(name, Source(name), false);  // too large for its field: it keeps its default, as a mistype does
    }
    void Int64(const char* name, int64_t& value) override {
        const Json* source = Source(name);
        Check(name, source, source && source->is_number());
        if (!source) return;
        // Asked first because is_number_integer is true for unsigned values as well.
        if (source->is_number_unsigned()) {
            // Above the largest signed value it does not fit: the default stays, as for a mistype.
            if (source->get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX))
                value = source->get<int64_t>();
            else
                Check(name, source, false);
        } else if (source->is_number_integer()) {
            value = source->get<int64_t>();
        } else if (source->is_number_float()) {
            // Only a float that truncates to a 64-bit integer is one; 2^63 itself is just out.
            double number = source->get<double>();
            // The range is tested before the cast, as converting a double outside it is undefined.
            // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
            if (std::isfinite(number) && number >= -0x1p63 && number < 0x1p63)
                value = static_cast<int64_t>(number);
            else
                Check(name, source, false);
        }
    }
    void Double(const char* name, double& value) override {
        const Json* source = Source(name);
        Check(name, source, source && source->is_number());
        // Whole numbers are accepted too, so a stored 3 reads as 3.0.
        if (source && source->is_number()) value = source->get<double>();
    }
    void String(const char* name, std::string& value) override {
        const Json* source = Source(name);
        Check(name, source, source && source->is_string());
        if (source && source->is_string()) value = source->get<std::string>();
    }
    void Floats(const char* name, float* values, int count) override {
        static const char* axes[] = {"x", "y", "z", "w"};
        const Json* source = Source(name);
        Check(name, source, source && source->is_object());
        if (!source || !source->is_object()) return;
        for (int i = 0; i < count; ++i) {
            auto found = source->find(axes[i]);
            // Each axis stands alone: {"x":1} read over 5, 6, 7 gives 1, 6, 7. A missing or
            // non-numeric axis keeps its value and is not noted.
            if (found != source->end() && found->is_number()) values[i] = found->get<float>();
        }
    }
    // A key that holds null counts as present, though the typed reads then leave their value
    // alone.
    bool Has(const char* name) override { return Source(name) != nullptr; }
    bool BeginObject(const char* name) override {
        const Json* source = Source(name);
        Check(name, source, source && source->is_object());
        // Nothing has been pushed at this point, so EndObject must not follow a false result.
        if (!source || !source->is_object()) return false;
        stack_.push_back({const_cast<Json*>(source)});
        Enter(name);
        return true;
    }
    void EndObject() override {
        stack_.pop_back();
        path_.pop_back();
    }
    int BeginList(const char* name, int) override {
        const Json* source = Source(name);
        Check(name, source, source && source->is_array());
        // -1 says there is no list and EndList must not be called. An empty list returns 0, has
        // been pushed, and does need EndList.
        if (!source || !source->is_array()) return -1;
        stack_.push_back({const_cast<Json*>(source)});
        Enter(name);
        // A second step, for the index, which Element overwrites; this is why EndList pops twice.
        path_.emplace_back();
        return static_cast<int>(source->size());
    }
    void Element(int index) override {
        // The index must be below the count from BeginList: on a non-const array the library's
        // operator[] would add nulls to reach it.
        stack_.back().element = &(*stack_.back().node)[static_cast<size_t>(index)];
        // Replaces the last step, so whatever was opened inside the previous element must be
        // closed by now.
        path_.back() = "[" + std::to_string(index) + "]";
    }
    void EndList() override {
        stack_.pop_back();
        path_.pop_back();
        path_.pop_back();
    }

    std::vector<Level> stack_;
    std::vector<std::string>* mistyped_;
    std::vector<std::string>* clamped_;
    std::vector<std::string> path_;  ///< the keys and indices down to the current object, each with its separator
};

}  // namespace

namespace detail {

std::string WriteRecord(const std::function<void(Record&)>& fields, bool pretty) {
    if (!pretty) {
        TextWriter writer;
        fields(writer);
        return writer.Finish();
    }
    JsonWriter writer;
    fields(writer);
    // Text that is not valid UTF-8 (a plate typed on a broken keyboard) is written with replacement characters
    // rather than refused.
    return writer.root_.dump(2, ' ', false, Json::error_handler_t::replace);
}

// Gives the compact layout by way of the tree, so its result can be compared directly with that of
// WriteRecord when `pretty` is false.
std::string WriteRecordThroughTree(const std::function<void(Record&)>& fields) {
    JsonWriter writer;
    fields(writer);
    return writer.root_.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool ReadRecord(std::string_view json, const std::function<void(Record&)>& fields, std::string* error,
                std::vector<std::string>* mistyped, std::vector<std::string>* clamped) {
    // Comes before the parse, since handling a deeply nested tree may recurse once per level.
    if (NestsDeeperThan(json)) {
        if (error) *error = "nested deeper than " + std::to_string(kDeepestJson) + " levels";
        return false;
    }
    // With exceptions turned off, bad text yields a discarded value instead of a throw.
    Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        // On both failing paths `fields` has not run, so the caller's values and report lists are
        // untouched. `error` is written only on failure.
        if (error) *error = root.is_discarded() ? "not valid JSON" : "not a JSON object";
        return false;
    }
    JsonReader reader(root, mistyped, clamped);
    fields(reader);
    // True says only that the text was a JSON object; fields that kept their defaults show up in
    // `mistyped` at most.
    return true;
}

}  // namespace detail
}  // namespace engine
