/*
 * Turns a table file into a list of keys and texts, and looks texts up in it. The format chooses
 * the reader: JSON goes through the record fields, XML and CSV have their own functions here.
 * Content that cannot be read gives no table, which the loader reports as a failed load.
 */
#include "framework/localisation/localization_text.h"

#include <pugixml.hpp>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "framework/localisation/csv_reader.h"

namespace framework {

static std::string Trimmed(const std::string& text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    // A text of blanks only has no first character to cut from and becomes empty.
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string LocalizationText::Get(std::string_view key, std::string_view defValue) const {
    for (const LocalTextData& entry : data)
        if (entry.key == key) return entry.text;
    // A spreadsheet's keys are read trimmed, while the game may ask with the blank the sheet had ("EndlessScenario/
    // WrongWay "): such a key finds its trimmed row.
    std::string trimmed = Trimmed(std::string(key));
    // The sizes differ only when trimming removed something, so the second search is skipped for
    // ordinary keys. "Menu/Play " has 10 characters and is searched again as the 9 of "Menu/Play".
    if (trimmed.size() != key.size())
        for (const LocalTextData& entry : data)
            if (entry.key == trimmed) return entry.text;
    if (!defValue.empty()) return std::string(defValue);
    engine::Log::Error("Text with key '{}'  does not exist .", key);
    return std::string(empty);
}

static std::optional<LocalizationText> FromXml(std::string_view content) {
    pugi::xml_document document;
    if (!document.load_buffer(content.data(), content.size())) return std::nullopt;
    pugi::xml_node root = document.child("LocalizationText");
    if (!root) return std::nullopt;
    LocalizationText table;
    // A missing data element yields an empty table, which still counts as read; pugixml lets a
    // null node be walked and reads a missing attribute as an empty string.
    for (pugi::xml_node entry : root.child("data").children("String"))
        table.data.push_back({entry.attribute("key").value(), entry.attribute("text").value()});
    return table;
}

static std::optional<LocalizationText> FromCsv(std::string_view content, std::string_view langKey) {
    std::vector<CSVReader::Row> rows = CSVReader::Read(content);
    // Only the first row is checked for the language's column; a later row without it gets an
    // empty text.
    if (rows.empty() || !rows.front().contains(std::string(langKey))) return std::nullopt;
    LocalizationText table;
    for (const CSVReader::Row& row : rows) {
        auto key = row.find("Keys");
        auto text = row.find(std::string(langKey));
        // Rows without a key are kept as well, with an empty one, so entries match the rows one
        // for one.
        table.data.push_back({key == row.end() ? std::string() : Trimmed(CSVReader::ToText(key->second)),
                              text == row.end() ? std::string() : Trimmed(CSVReader::ToText(text->second))});
    }
    return table;
}

std::optional<LocalizationText> LocalizationText::TryParse(std::string_view content, TextFormat format,
                                                           std::string_view langKey) {
    switch (format) {
        case TextFormat::JsonSingleRoot:
        case TextFormat::JsonSeveralRoot: {
            LocalizationText table;
            if (!engine::FromJson(content, table)) return std::nullopt;
            return table;
        }
        case TextFormat::XmlSingleRoot:
        case TextFormat::XmlSeveralRoot:
            return FromXml(content);
        // The one format that uses the language key, since its rows hold a column per language.
        // LoadableLangText refuses it, so such tables do not come through that loader.
        case TextFormat::Obsolete:
            return FromCsv(content, langKey);
        case TextFormat::none:
            break;
    }
    return std::nullopt;
}

}  // namespace framework
