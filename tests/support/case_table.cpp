/*
 * Turns a text table into end-to-end cases, one per line: escaped input, a tab, then the numbers
 * of the result line. The input is unescaped to raw bytes, while program_output expands the
 * numbers into the whole expected output. A missing tab or unknown escape throws instead of
 * dropping the case.
 */
#include "support/case_table.h"

#include <fstream>
#include <stdexcept>

#include "double/reference.h"

namespace test_support {

namespace {

std::string unescape(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        // at() throws std::out_of_range when the backslash ends the text.
        const char kind = text.at(++i);
        switch (kind) {
            case 'n': bytes += '\n'; break;
            case 'r': bytes += '\r'; break;
            case 't': bytes += '\t'; break;
            case 'v': bytes += '\v'; break;
            case 'f': bytes += '\f'; break;
            case '\\': bytes += '\\'; break;
            case 'x':
                bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                // Stops on the second hex digit, since the loop's ++i steps past it: \x1a gives
                // the one byte 0x1A.
                i += 2;
                break;
            default: throw std::runtime_error("unknown escape \\" + std::string(1, kind));
        }
    }
    return bytes;
}

}  // namespace

std::vector<end_to_end_case> load_end_to_end_cases(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("cannot open " + path);
    }
    std::vector<end_to_end_case> cases;
    std::string text;
    // Skipped lines count too, so line matches the file.
    for (int line = 1; std::getline(file, text); ++line) {
        if (text.empty() || text[0] == '#') {
            continue;
        }
        // The first tab separates, so a tab within the input must be written \t.
        const std::size_t tab = text.find('\t');
        if (tab == std::string::npos) {
            throw std::runtime_error(path + ":" + std::to_string(line) + ": no tab");
        }
        cases.push_back({line, unescape(text.substr(0, tab)), program_output(text.substr(tab + 1))});
    }
    return cases;
}

}  // namespace test_support
