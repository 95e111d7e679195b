#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/include/xml/sxml_parser.h"

namespace xml_test {

using namespace xq::xml::sxml;

// One line per hand-over: name, "/" when closed, attributes in list order, "=" and the value.
inline std::string describe(const xml_node_t* n)
{
    std::string s = n->name ? n->name : "#" + std::to_string(n->type);
    if (n->closed)
        s += '/';
    for (const node_attr_t* a = n->first_attribute; a; a = a->next)
        s += std::string(" ") + a->name + "=" + a->value;
    if (n->value)
        s += std::string("=") + n->value;
    return s;
}

struct recorder {
    std::vector<std::string> seen;
    status_t answer = erase;

    SXML_NODE_HANDLER handler()
    {
        return [this](const xml_node_t* n) {
            seen.push_back(describe(n));
            return answer;
        };
    }
};

// Feeds the document the way a loader does: the carried tail plus up to next_step() new bytes
// per call, then signals the end of input.
template <typename NextStep>
void feed_in_steps(sxml_parser& parser, std::string_view doc, NextStep next_step, const SXML_NODE_HANDLER& handler,
                   xml_node_t*& current)
{
    std::string buffer;
    std::size_t tail = 0;
    for (std::size_t pos = 0; pos < doc.size();) {
        std::size_t n = std::min<std::size_t>(next_step(), doc.size() - pos);
        buffer.append(doc.substr(pos, n));
        pos += n;
        if (!parser.parse("part.xml", buffer.data(), buffer.size(), tail, current, handler))
            return;
        buffer.erase(0, buffer.size() - tail);
    }
    parser.parse("part.xml", nullptr, 0, tail, current, handler);
}

inline void feed(sxml_parser& parser, std::string_view doc, std::size_t step, const SXML_NODE_HANDLER& handler,
                 xml_node_t*& current)
{
    feed_in_steps(parser, doc, [step] { return step; }, handler, current);
}

inline std::vector<std::string> parse_all(std::string_view doc, std::int32_t flags = 0x301, std::size_t step = 1 << 20,
                                          status_t answer = erase)
{
    sxml_parser parser(flags);
    parser.init();
    recorder rec;
    rec.answer = answer;
    xml_node_t* current = nullptr;
    feed(parser, doc, step, rec.handler(), current);
    return rec.seen;
}

// The message of the parse error the document raises, or "" when it parses.
inline std::string parse_error(std::string_view doc, std::int32_t flags = 0x301)
{
    try {
        parse_all(doc, flags);
    } catch (const parsing_error& e) {
        return e.what();
    }
    return "";
}

} // namespace xml_test
