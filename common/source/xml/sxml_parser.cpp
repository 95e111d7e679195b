/*
 * Parses XML in chunks. Nodes are built in a pool and each finished construct goes to a handler,
 * which may keep it, stop parsing or erase it. parse consumes as much of a chunk as forms whole
 * constructs and reports the unread tail, which must come again at the start of the next chunk. A
 * construct cut by the chunk's end is rolled back, with its node, prefix declarations and line
 * count, and scanned again later. parse_stream drives this over a read function, and elements are
 * linked into the tree through the caller's current pointer as they open.
 */
#include "common/include/xml/sxml_parser.h"

#include "common/include/xml/namespace_scope.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace xq::xml::sxml {

namespace {

// Error texts quote the input from the failing point; a short excerpt keeps them readable.
constexpr std::size_t excerpt_limit = 40;

// incomplete means the data ended before the answer was known; the construct is then kept for the
// next chunk.
enum class match_t { yes, no, incomplete };

} // namespace

class sxml_parser::impl {
public:
    explicit impl(std::int32_t flags) : m_flags(flags) {}

    // Resets everything that belongs to one document, including pool, prefixes, open elements,
    // scope and line count; the flags stay.
    void init()
    {
        m_pool.clear();
        m_prefixes.clear();
        m_declared.clear();
        m_open.clear();
        m_scope.clear();
        m_lines = line_tracker{};
    }

    bool parse(const char* part_name, const char* chunk, std::size_t length, std::size_t& tail_length,
               xml_node_t*& current, const SXML_NODE_HANDLER& handler);

    xml_pool_t& pool() noexcept { return m_pool; }
    std::int32_t flags() const noexcept { return m_flags; }
    void set_flags(std::int32_t flags) noexcept { m_flags = flags; }

private:
    // Per call of parse.
    const char* m_part_name = "";
    // Read position and end within the caller's chunk; they are meaningful only during a call of
    // parse.
    const char* m_p = nullptr;
    const char* m_end = nullptr;
    // Points to the caller's current node, the one linked last, which append, end tags and release
    // move.
    xml_node_t** m_current = nullptr;
    const SXML_NODE_HANDLER* m_handler = nullptr;

    // Every node, name and text of the document is allocated here. erase_node gives a node back,
    // and clear drops everything at once.
    xml_pool_t m_pool;
    std::int32_t m_flags;
    // Declared prefixes count for the rest of the document. A sorted set finds one in
    // logarithmic time, also for names made to collide under a hash.
    std::set<std::string, std::less<>> m_prefixes;
    // The same, in declaration order, so that an element cut by the chunk's end can take back
    // what it declared.
    std::vector<std::set<std::string, std::less<>>::const_iterator> m_declared;
    // One entry per open element: 1 when xml:space="preserve" applies to it.
    std::vector<std::uint8_t> m_open;
    // The bindings of the open elements, against which each prefixed name is resolved as it is
    // read: a reader then knows a name's namespace without looking up its ancestors.
    namespace_scope m_scope;
    // Whether the element being read declares a prefix or has a prefixed attribute: an element
    // with neither, and a name without prefix, as cells are, has nothing to resolve.
    bool m_scoped_attributes = false;
    line_tracker m_lines;

    // The error carries the tracked line and the column of at within the current chunk.
    [[noreturn]] void raise(const std::string& message, const char* at) const
    {
        throw parsing_error(m_lines.line, m_lines.column_of(at), message);
    }
    std::string excerpt(const char* at) const
    {
        // The excerpt stops at the chunk end, at a NUL, and before a partial UTF-8 character: if a
        // 2-byte character starts at byte 39, the 40-byte cut shrinks to 39.
        std::size_t n = std::min<std::size_t>(m_end - at, excerpt_limit);
        // Cut before a character, never inside one.
        if (at + n < m_end)
            while (n > 0 && (static_cast<unsigned char>(at[n]) & 0xC0) == 0x80)
                --n;
        const void* nul = std::memchr(at, '\0', n);
        return std::string(at, nul ? static_cast<const char*>(nul) - at : n);
    }
    [[noreturn]] void raise_at(const char* message, const char* at) const { raise(message + excerpt(at), at); }

    const char* skip_whitespace(const char* p) noexcept
    {
        // Counts line feeds as they are passed, so later errors know their line.
        for (; p < m_end && in_class(lookup_whitespace, *p); ++p)
            if (*p == '\n')
                m_lines.line_feed_at(p);
        return p;
    }
    match_t match_word(const char* p, std::string_view word) const noexcept
    {
        // A word that matches as far as the data goes is incomplete rather than a mismatch: "[CD"
        // at the chunk end gives incomplete for "[CDATA[".
        std::size_t avail = static_cast<std::size_t>(m_end - p);
        std::size_t n = std::min(avail, word.size());
        if (std::memcmp(p, word.data(), n) != 0)
            return match_t::no;
        return n == word.size() ? match_t::yes : match_t::incomplete;
    }
    const char* find(const char* p, std::string_view word) const noexcept
    {
        std::string_view rest(p, m_end - p);
        auto at = rest.find(word);
        // The search stops at the chunk end; null means the word is not seen yet and may come with
        // more data.
        return at == std::string_view::npos ? nullptr : p + at;
    }

    bool declared(const char* prefix, std::size_t length) const noexcept
    {
        // The transparent comparator lets the lookup take a string_view without building a string.
        return m_prefixes.contains(std::string_view(prefix, length));
    }
    void declare(const char* prefix, std::size_t length)
    {
        // Only new prefixes are recorded, so a rollback never erases a prefix that an earlier
        // element declared.
        const auto [at, added] = m_prefixes.emplace(prefix, length);
        if (added)
            m_declared.push_back(at);
    }
    void forget_declarations_after(std::size_t count) noexcept
    {
        // Set iterators stay valid while other prefixes are inserted or erased, so each entry
        // still names its own prefix.
        for (; m_declared.size() > count; m_declared.pop_back())
            m_prefixes.erase(m_declared.back());
    }
    static std::int32_t prefix_length_of(const char* name, std::size_t length) noexcept
    {
        if (length < 2)
            return 0;
        // The colon is searched from the second byte, so a leading colon makes no prefix; "a:b"
        // gives 1.
        const void* colon = std::memchr(name + 1, ':', length - 1);
        return colon ? static_cast<std::int32_t>(static_cast<const char*>(colon) - name) : 0;
    }

    bool parse_region();
    bool parse_node(xml_node_t*& out);
    bool parse_element(xml_node_t*& out);
    bool parse_attributes(xml_node_t* node, int& space);
    bool parse_content(xml_node_t* node, bool preserve);
    bool skip_mixed_text();
    bool keep_text_between();
    bool is_line_break(const char* name, const char* name_end) const noexcept;
    match_t end_label(const char*& p, const xml_node_t* element);
    bool parse_end_tag(xml_node_t*& out);
    bool parse_question(xml_node_t*& out);
    bool parse_bang(xml_node_t*& out);
    xml_node_t* make_unlinked(std::int32_t type, const char* value, std::size_t length);
    void set_text(xml_node_t* node, char* text);
    void append(xml_node_t* node);
    void resolve_prefixes(xml_node_t* element);
    bool hand_over(xml_node_t* node);
    void release(xml_node_t* node);
    std::string print(const xml_node_t* node) const;
};

bool sxml_parser::impl::parse(const char* part_name, const char* chunk, std::size_t length,
                              std::size_t& tail_length, xml_node_t*& current, const SXML_NODE_HANDLER& handler)
{
    m_part_name = part_name ? part_name : "";
    // A null chunk marks the end of input and fails if bytes were left over or an element is still
    // open.
    if (!chunk) {
        if (tail_length != 0 || !m_open.empty())
            throw parsing_error(m_lines.line, 0, "incomplete xml text: ");
        return true;
    }
    m_current = &current;
    m_handler = &handler;
    // Columns are measured against this chunk while it is parsed.
    m_lines.chunk = chunk;
    m_p = chunk;
    m_end = chunk + length;

    bool go_on = true;
    // A reference_error from expanding character references becomes a parsing_error that quotes
    // the input at its point.
    try {
        go_on = parse_region();
    } catch (const reference_error& e) {
        raise_at(e.message, e.at);
    }
    // Bytes from m_p on are the tail. Moving line_start back by the consumed length keeps columns
    // right once the tail begins the next chunk.
    tail_length = static_cast<std::size_t>(m_end - m_p);
    m_lines.line_start -= m_p - chunk;
    m_lines.chunk = nullptr;
    return go_on;
}

bool sxml_parser::impl::parse_region()
{
    for (;;) {
        m_p = skip_whitespace(m_p);
        if (m_p >= m_end)
            break;
        // Text outside every element is refused. Text between children is kept or skipped
        // according to keep_mixed_text, and a false answer means the text runs past the chunk.
        if (*m_p != '<') {
            if (m_open.empty())
                raise_at("expected <: ", m_p);
            if (!((m_flags & keep_mixed_text) ? keep_text_between() : skip_mixed_text()))
                break;
            continue;
        }
        const char* mark = m_p;
        // The line state is saved together with the position, so that a cut construct is rescanned
        // without counting its line feeds twice.
        const line_tracker lines = m_lines;
        ++m_p;
        xml_node_t* node = nullptr;
        if (!parse_node(node)) {
            // The construct goes on in the next chunk: carry it whole.
            m_p = mark;
            m_lines = lines;
            break;
        }
        // Only constructs that produced a node reach the handler; a false answer means the handler
        // asked to stop.
        if (node && !hand_over(node))
            return false;
    }
    return true;
}

bool sxml_parser::impl::parse_node(xml_node_t*& out)
{
    // A '<' as the last byte gives no verdict yet.
    if (m_p >= m_end)
        return false;
    switch (*m_p) {
    case '/':
        return parse_end_tag(out);
    case '?':
        return parse_question(out);
    case '!':
        return parse_bang(out);
    default:
        return parse_element(out);
    }
}

bool sxml_parser::impl::parse_element(xml_node_t*& out)
{
    if (!in_class(lookup_node_name, *m_p))
        raise_at("expected element name: ", m_p);
    const char* name = m_p;
    const char* name_end = skip_class(lookup_node_name, m_p, m_end);
    // A name that reaches the chunk end may go on in the next chunk.
    if (name_end == m_end)
        return false;
    // The count of declarations before this tag lets incomplete take back the prefixes this tag
    // declared, along with the node.
    const std::size_t prefixes = m_declared.size();
    xml_node_t* node = m_pool.allocate_node();
    auto incomplete = [&] {
        m_pool.erase_node(node);
        forget_declarations_after(prefixes);
        return false;
    };
    m_pool.allocate_node_name(node, name, name_end - name);
    m_p = skip_whitespace(name_end);
    int space = -1;
    if (!parse_attributes(node, space))
        return incomplete();

    // Prefixes are checked after the attributes, so an element may use a prefix that it declares
    // itself; "xml:" needs no declaration.
    if (std::int32_t prefix = prefix_length_of(name, name_end - name)) {
        node->has_prefix = 1;
        node->prefix_length = prefix;
        if ((m_flags & validate_prefixes) && std::string_view(name, name_end - name).substr(0, 4) != "xml:" &&
            !declared(name, prefix)) {
            m_pool.erase_node(node);
            raise_at("invalid namespace prefix in element: ", m_p);
        }
    }
    if (m_p >= m_end)
        return incomplete();
    // An empty element is complete at once: it is closed, resolved and linked, and nothing goes on
    // m_open.
    if (*m_p == '/') {
        if (m_p + 1 >= m_end)
            return incomplete();
        if (m_p[1] != '>') {
            m_pool.erase_node(node);
            raise_at("expected >: ", m_p + 1);
        }
        m_p += 2;
        node->closed = 1;
        resolve_prefixes(node);
        append(node);
        out = node;
        return true;
    }
    if (*m_p != '>') {
        m_pool.erase_node(node);
        raise_at("expected > or />: ", m_p);
    }
    ++m_p;
    // With html_line_breaks a br element never has content. Its own end tag is consumed only when
    // it comes right after the start tag.
    if (is_line_break(name, name_end)) {
        // Empty whatever follows, but for its own end tag right after it.
        const std::string own_end = "</" + std::string(name, name_end) + ">";
        const match_t closed = match_word(m_p, own_end);
        if (closed == match_t::incomplete)
            return incomplete();
        if (closed == match_t::yes)
            m_p += own_end.size();
        node->closed = 1;
        resolve_prefixes(node);
        append(node);
        out = node;
        return true;
    }
    // An explicit xml:space wins; otherwise the nearest open element's setting applies, and it is
    // off at the top level.
    const bool preserve = space >= 0 ? space == 1 : (!m_open.empty() && m_open.back());
    if (!parse_content(node, preserve))
        return incomplete();
    resolve_prefixes(node);
    append(node);
    // Only elements that stay open get an entry, and their end tag pops it.
    if (!node->closed)
        m_open.push_back(preserve ? 1 : 0);
    out = node;
    return true;
}

bool sxml_parser::impl::parse_attributes(xml_node_t* node, int& space)
{
    // Reset for each tag; resolve_prefixes reads it for this element only.
    m_scoped_attributes = false;
    while (m_p < m_end && in_class(lookup_attribute_name, *m_p)) {
        const char* name = m_p;
        const char* name_end = skip_class(lookup_attribute_name, m_p, m_end);
        m_p = skip_whitespace(name_end);
        if (m_p >= m_end)
            return false;
        if (*m_p != '=')
            raise_at("expected =: ", m_p);
        m_p = skip_whitespace(m_p + 1);
        if (m_p >= m_end)
            return false;
        const char quote = *m_p;
        if (quote != '"' && quote != '\'')
            raise_at("expected ' or \": ", m_p);
        const value_kind kind = quote == '"' ? value_kind::attribute_quote : value_kind::attribute_apostrophe;
        scanned_value value =
            skip_and_expand_character_refs__(m_p + 1, m_end, kind, m_flags & ~normalize_whitespace, m_pool, m_lines);
        // A null stop means the value ran past the chunk.
        if (!value.stop)
            return false;
        if (*value.stop != quote)
            raise_at("expected ' or \": ", value.stop);

        auto* attr = static_cast<node_attr_t*>(m_pool.allocate_aligned__(xml_pool_t::alignment, sizeof(node_attr_t)));
        const std::size_t name_length = name_end - name;
        attr->prefix_length = 0;
        attr->name = m_pool.copy_text(name, name_length);
        attr->value = value.text;
        attr->uri = nullptr;
        // Each attribute is pushed at the front, so the list runs in reverse document order.
        attr->next = node->first_attribute;
        node->first_attribute = attr;

        const std::string_view name_view(name, name_length);
        // "xmlns:p" declares p and keeps prefix length 0, so the declaration itself is not
        // resolved. Other prefixed names, except "xml:" ones, get a prefix to resolve. Either way
        // the element must enter the scope.
        if (std::int32_t prefix = prefix_length_of(name, name_length); prefix && name_view.substr(0, 4) != "xml:") {
            if (name_view.substr(0, 6) == "xmlns:") {
                declare(name + 6, name_length - 6);
            } else {
                attr->prefix_length = prefix;
            }
            m_scoped_attributes = true;
        } else if (name_view == "xml:space") {
            const std::string_view v(value.text, value.length);
            if (v == "preserve")
                space = 1;
            else if (v == "default")
                space = 0;
        }
        m_p = skip_whitespace(value.stop + 1);
    }
    if (m_p >= m_end)
        return false;
    // Validation waits until every attribute is read, so a declaration that comes after its use on
    // the same tag still counts.
    if (m_flags & validate_prefixes) {
        for (const node_attr_t* a = node->first_attribute; a; a = a->next)
            if (a->prefix_length && !declared(a->name, a->prefix_length))
                raise(std::string("invalid namespace prefix in attribute: ") + a->name, m_p);
    }
    return true;
}

bool sxml_parser::impl::parse_content(xml_node_t* node, bool preserve)
{
    // The start and line state are kept so that, when trim_whitespace is off, leading blanks are
    // restored into the text.
    const char* content = m_p;
    const line_tracker before = m_lines;
    const char* q = skip_whitespace(m_p);
    if (q >= m_end)
        return false;
    bool has_text = false;
    if (*q != '<') {
        // A stray '>' where text would start is refused.
        if (*q == '>')
            raise_at("unexpected end of data: {}", q);
        const char* start = q;
        if (!(m_flags & trim_whitespace)) {
            start = content;
            m_lines = before;
        }
        const value_kind kind = (m_flags & normalize_whitespace) ? value_kind::text_normalized : value_kind::text;
        scanned_value text = skip_and_expand_character_refs__(start, m_end, kind, m_flags, m_pool, m_lines);
        if (!text.stop)
            return false;
        if (*text.stop != '<')
            raise_at("unexpected end of data: {}", text.stop);
        // Only trailing spaces are cut, and the NUL is written into the scanned text itself.
        if (m_flags & trim_whitespace) {
            while (text.length && text.text[text.length - 1] == ' ')
                --text.length;
            text.text[text.length] = '\0';
        }
        set_text(node, text.text);
        has_text = true;
        q = text.stop;
    }
    // q is at "<": the element's own end tag closes it, anything else starts its children.
    const char* lt = q;
    // The byte after '<' decides between an end tag and a child, so it must be present.
    if (lt + 1 >= m_end)
        return false;
    match_t closing = match_t::no;
    if (lt[1] == '/') {
        q = lt + 1;
        closing = end_label(q, node);
    }
    if (closing == match_t::incomplete)
        return false;
    if (closing == match_t::yes) {
        // Content made only of blanks becomes text only when preserve applies or trimming is off;
        // "<a>  </a>" with trimming and no preserve has no text.
        if (!has_text && lt > content && (preserve || !(m_flags & trim_whitespace))) {
            // Blanks alone are an element's text as much as any other characters.
            set_text(node, copy_blanks__(content, lt, m_pool));
        }
        node->closed = 1;
        m_p = q;
        return true;
    }
    // Children follow; text before the first of them is the element's value.
    m_p = lt;
    // m_p stops at the child's '<', so the element stays open and the loop reads its children
    // next.
    return true;
}

bool sxml_parser::impl::skip_mixed_text()
{
    // Text between an element's children: checked for its end and skipped, as the readers take
    // text only before an element's first child.
    const char* lt = static_cast<const char*>(std::memchr(m_p, '<', m_end - m_p));
    // Without a '<' the text may go on: nothing is consumed, and parsing waits for the next chunk.
    if (!lt)
        return false;
    // Line feeds in the skipped text still count.
    for (const char* lf = m_p; (lf = static_cast<const char*>(std::memchr(lf, '\n', lt - lf))); ++lf)
        m_lines.line_feed_at(lf);
    m_p = lt;
    return true;
}

bool sxml_parser::impl::keep_text_between()
{
    const line_tracker before = m_lines;
    const value_kind kind = (m_flags & normalize_whitespace) ? value_kind::text_normalized : value_kind::text;
    const scanned_value text = skip_and_expand_character_refs__(m_p, m_end, kind, m_flags, m_pool, m_lines);
    // Cut text is read again whole with the next chunk, so its lines must not count now.
    if (!text.stop) {
        m_lines = before;
        return false;
    }
    // Linked in as the last child, never handed to the handler, which takes elements.
    xml_node_t* data = m_pool.allocate_node();
    data->type = node_data;
    data->closed = 1;
    data->value = text.text;
    // append makes this data node current, so the next child becomes its sibling.
    append(data);
    m_p = text.stop;
    return true;
}

bool sxml_parser::impl::is_line_break(const char* name, const char* name_end) const noexcept
{
    return (m_flags & html_line_breaks) && name_end - name == 2 && (name[0] == 'b' || name[0] == 'B') &&
           (name[1] == 'r' || name[1] == 'R');
}

match_t sxml_parser::impl::end_label(const char*& p, const xml_node_t* element)
{
    // s starts after the '/'. With validate_closing_tags the name must equal the element's name
    // and end there, so "</ab>" does not close "<a>"; without it, any name is accepted.
    const char* s = p + 1;
    if ((m_flags & validate_closing_tags) && element && element->name) {
        for (const char* n = element->name; *n; ++n, ++s) {
            if (s >= m_end)
                return match_t::incomplete;
            if (*s != *n)
                return match_t::no;
        }
        if (s >= m_end)
            return match_t::incomplete;
        if (in_class(lookup_node_name, *s))
            return match_t::no;
    } else {
        s = skip_class(lookup_node_name, s, m_end);
    }
    // Blanks are allowed before '>'; their line feeds are uncounted again when the tag is cut or
    // wrong.
    const line_tracker before = m_lines;
    s = skip_whitespace(s);
    if (s >= m_end) {
        m_lines = before;
        return match_t::incomplete;
    }
    if (*s != '>') {
        m_lines = before;
        return match_t::no;
    }
    p = s + 1;
    return match_t::yes;
}

bool sxml_parser::impl::parse_end_tag(xml_node_t*& out)
{
    xml_node_t* current = *m_current;
    // Closes the current node if it is open, and otherwise its parent, because after a closed
    // child or text the current node is that child.
    xml_node_t* element = current && !current->closed ? current : (current ? current->parent : nullptr);
    const char* slash = m_p;
    if (!element)
        raise_at("end tag mismatch: ", slash);
    match_t m = end_label(m_p, element);
    if (m == match_t::incomplete)
        return false;
    if (m == match_t::no)
        raise_at("end tag mismatch: ", slash);
    // Making the closed element current makes the next node its sibling.
    element->closed = 1;
    *m_current = element;
    if (!m_open.empty())
        m_open.pop_back();
    m_scope.leave(*element);
    out = element;
    return true;
}

bool sxml_parser::impl::parse_question(xml_node_t*& out)
{
    const char* q = m_p + 1;
    const char* close = find(q, "?>");
    // Fewer than four bytes cannot tell the xml declaration from another instruction, so parsing
    // waits unless "?>" already ends it.
    if (m_end - q < 4 && !close)
        return false;
    // A declaration is "xml" in any case followed by whitespace; "<?xml-stylesheet" is an ordinary
    // instruction.
    const bool declaration = m_end - q >= 4 && (q[0] == 'x' || q[0] == 'X') && (q[1] == 'm' || q[1] == 'M') &&
                             (q[2] == 'l' || q[2] == 'L') && in_class(lookup_whitespace, q[3]);
    if (declaration) {
        if (!(m_flags & declaration_node)) {
            if (!close)
                return false;
            m_p = close + 2;
            return true;
        }
        xml_node_t* node = m_pool.allocate_node();
        node->type = node_declaration;
        node->closed = 1;
        m_p = skip_whitespace(q + 3);
        int space = -1;
        const std::size_t prefixes = m_declared.size();
        // The declaration's pseudo-attributes go through the attribute reader, and at least two
        // bytes must follow them for "?>".
        if (!parse_attributes(node, space) || m_end - m_p < 2) {
            m_pool.erase_node(node);
            forget_declarations_after(prefixes);
            return false;
        }
        if (m_p[0] != '?' || m_p[1] != '>')
            raise_at("expected \"?>\": {}", m_p);
        m_p += 2;
        out = node;
        return true;
    }
    if (!(m_flags & pi_nodes)) {
        if (!close)
            return false;
        m_p = close + 2;
        return true;
    }
    const char* target_end = skip_class(lookup_node_name, q, m_end);
    // The target is a name that must end within the chunk and must not be empty.
    if (target_end == m_end)
        return false;
    if (target_end == q)
        raise_at("expected PI target: ", q);
    if (!close)
        return false;
    // The value starts after the blanks but never past "?>", so "<?t?>" gives an empty value.
    const char* value = std::min(skip_whitespace(target_end), close);
    xml_node_t* node = make_unlinked(node_pi, value, close - value);
    node->name = m_pool.copy_text(q, target_end - q);
    m_p = close + 2;
    out = node;
    return true;
}

bool sxml_parser::impl::parse_bang(xml_node_t*& out)
{
    const char* q = m_p + 1;
    switch (match_word(q, "[CDATA[")) {
    case match_t::incomplete:
        return false;
    case match_t::yes: {
        const char* close = find(q + 7, "]]>");
        if (!close)
            return false;
        // CDATA content is copied verbatim unless no_data_nodes drops it.
        if (!(m_flags & no_data_nodes))
            out = make_unlinked(node_cdata, q + 7, close - (q + 7));
        m_p = close + 3;
        return true;
    }
    case match_t::no:
        break;
    }
    switch (match_word(q, "--")) {
    case match_t::incomplete:
        return false;
    case match_t::yes: {
        const char* close = find(q + 2, "-->");
        if (!close)
            return false;
        if (m_flags & comment_nodes)
            out = make_unlinked(node_comment, q + 2, close - (q + 2));
        m_p = close + 3;
        return true;
    }
    case match_t::no:
        break;
    }
    match_t doctype = match_word(q, "DOCTYPE");
    // "DOCTYPE" and one byte more are needed to see the whitespace after it.
    if (doctype == match_t::incomplete || (doctype == match_t::yes && m_end - q < 8))
        return false;
    if (doctype == match_t::yes && in_class(lookup_whitespace, q[7])) {
        // Skipped, never interpreted: no entity declared here is ever expanded.
        const char* text = q + 8;
        int depth = 0;
        const char* s = text;
        // Brackets are counted, so a '>' inside the bracketed subset does not end the doctype.
        for (; s < m_end; ++s) {
            if (*s == '[')
                ++depth;
            else if (*s == ']')
                --depth;
            else if (*s == '>' && depth <= 0)
                break;
        }
        if (s >= m_end)
            return false;
        if (m_flags & doctype_node)
            out = make_unlinked(node_doctype, text, s - text);
        m_p = s + 1;
        return true;
    }
    // Any other "<!" construct is skipped up to its first '>'.
    const char* close = static_cast<const char*>(std::memchr(q, '>', m_end - q));
    if (!close)
        return false;
    m_p = close + 1;
    return true;
}

// Nodes for comments, instructions, CDATA and doctype stay out of the tree; release relies on that
// when it erases them.
xml_node_t* sxml_parser::impl::make_unlinked(std::int32_t type, const char* value, std::size_t length)
{
    xml_node_t* node = m_pool.allocate_node();
    node->type = type;
    node->closed = 1;
    node->value = m_pool.copy_text(value, length);
    return node;
}

void sxml_parser::impl::set_text(xml_node_t* node, char* text)
{
    // The text becomes a data child, the element's only child so far, and the element's value
    // unless a value is already set; either one can be switched off by flags.
    if (!(m_flags & no_data_nodes)) {
        xml_node_t* data = m_pool.allocate_node();
        data->type = node_data;
        data->closed = 1;
        data->parent = node;
        data->value = text;
        node->first_child = data;
    }
    if (!(m_flags & no_element_values) && !node->value)
        node->value = text;
}

void sxml_parser::impl::append(xml_node_t* node)
{
    // A missing current node makes this node the root; a closed current node gets it as its next
    // sibling, and an open one as its first child.
    xml_node_t* current = *m_current;
    if (!current) {
        node->type = node_root;
    } else if (current->closed) {
        node->parent = current->parent;
        current->next_sibling = node;
        node->prev_sibling = current;
    } else {
        node->parent = current;
        current->first_child = node;
    }
    // jump points to an ancestor: the parent, or the farther ancestor when the parent's jump and
    // the jump after it span equal depths. Depths 1 to 7 jump to 0, 1, 0, 3, 4, 3 and 0, so
    // distant ancestors are reached in fewer steps than by parents.
    if (xml_node_t* parent = node->parent) {
        node->depth = parent->depth + 1;
        const xml_node_t* up = parent->jump;
        const bool even = up && up->jump && parent->depth - up->depth == up->depth - up->jump->depth;
        node->jump = even ? up->jump : parent;
    }
    *m_current = node;
}

void sxml_parser::impl::resolve_prefixes(xml_node_t* element)
{
    // There is nothing to resolve when neither the name nor any attribute has a prefix and the tag
    // declares none.
    if (!m_scoped_attributes && !element->has_prefix)
        return;
    // An element's declarations apply to its own name and attributes; an empty one leaves at once.
    m_scope.enter(*element);
    m_scope.resolve(*element);
    // An empty element's bindings end with it; an open element keeps them until its end tag.
    if (element->closed)
        m_scope.leave(*element);
}

bool sxml_parser::impl::hand_over(xml_node_t* node)
{
    status_t answer;
    // Exceptions from the handler become parsing errors that name the node and the position.
    try {
        answer = (*m_handler)(node);
    } catch (const std::exception& e) {
        raise(std::string(e.what()) + " ---at: " + print(node), m_p);
    } catch (...) {
        raise(print(node) + "unknown error.", m_p);
    }
    node->status = answer;
    // stop ends parsing with m_p already past this node, and the status stays stored on it.
    if (answer == stop)
        return false;
    if (answer == error) {
        // For a node without a name, the error names the current element instead.
        const xml_node_t* element = node->name ? node : *m_current;
        raise(std::string("An error occurred while assigning node: ") +
                  (element && element->name ? element->name : ""),
              m_p);
    }
    // An open node marked erase stays linked, since its children follow; its stored status is what
    // release checks when it climbs to parents.
    if (answer == erase && node->closed)
        release(node);
    return true;
}

void sxml_parser::impl::release(xml_node_t* node)
{
    // Only root and element nodes are linked in the tree.
    const bool linked = node->type == node_root || node->type == node_element;
    if (!linked) {
        // Comments, instructions and the like were the last allocation and are in no tree.
        m_pool.erase_node(node);
        return;
    }
    for (;;) {
        // Releasing the root empties the whole pool, and the tree with it.
        if (node->type == node_root) {
            m_pool.clear();
            *m_current = nullptr;
            return;
        }
        if (node->prev_sibling) {
            // Everything from the node on came after its kept sibling: the pool takes it back.
            node->prev_sibling->next_sibling = nullptr;
            *m_current = node->prev_sibling;
            m_pool.erase_node(node);
            return;
        }
        // A first child is erased and its parent becomes current with no children; the climb goes
        // on only if that parent is closed and was itself marked erase.
        xml_node_t* parent = node->parent;
        m_pool.erase_node(node);
        *m_current = parent;
        if (!parent)
            return;
        parent->first_child = nullptr;
        if (!(parent->closed && parent->status == erase))
            return;
        node = parent;
    }
}

std::string sxml_parser::impl::print(const xml_node_t* node) const
{
    std::string text = m_part_name;
    // The position shown is the current line and read position, not where the node started.
    text += " line " + std::to_string(m_lines.line) + ", column " + std::to_string(m_lines.column_of(m_p)) + " <";
    if (node->name)
        text += node->name;
    for (const node_attr_t* a = node->first_attribute; a; a = a->next) {
        text += ' ';
        text += a->name;
        text += "=\"";
        text += a->value;
        text += '"';
    }
    text += ">: ";
    return text;
}

sxml_parser::sxml_parser(std::int32_t flags) : m_impl(std::make_unique<impl>(flags)) {}

sxml_parser::~sxml_parser() = default;

void sxml_parser::init()
{
    m_impl->init();
}

std::int32_t sxml_parser::flags() const noexcept
{
    return m_impl->flags();
}

void sxml_parser::set_flags(std::int32_t flags) noexcept
{
    m_impl->set_flags(flags);
}

bool sxml_parser::parse(const char* part_name, const char* chunk, std::size_t length, std::size_t& tail_length,
                        xml_node_t*& current, const SXML_NODE_HANDLER& handler)
{
    return m_impl->parse(part_name, chunk, length, tail_length, current, handler);
}

void sxml_parser::parse_stream(const char* part_name, const read_func_t& read, xml_node_t*& current,
                               const SXML_NODE_HANDLER& handler, std::size_t buffer_size)
{
    std::vector<char> buffer(std::max<std::size_t>(buffer_size, 16));
    std::size_t have = 0;
    std::size_t tail = 0;
    bool eof = false;
    while (!eof) {
        // Parse only full buffers, so that a long construct is not rescanned for every small read.
        while (have < buffer.size() && !eof) {
            std::size_t got = read(buffer.data() + have, buffer.size() - have);
            eof = got == 0;
            // A zero count marks the end; a count larger than the free space is clamped to it.
            have += std::min(got, buffer.size() - have);
        }
        if (have == 0)
            break;
        // false means the handler asked to stop, so the end-of-input check is skipped.
        if (!parse(part_name, buffer.data(), have, tail, current, handler))
            return;
        // A tail equal to all the data means one construct fills the buffer; doubling the buffer
        // lets the next round read more of it.
        if (tail == have && !eof)
            buffer.resize(buffer.size() * 2);
        // The unread tail moves to the front; parse has already shifted its line state to match.
        std::memmove(buffer.data(), buffer.data() + (have - tail), tail);
        have = tail;
    }
    // The null chunk checks that nothing was left open or unread.
    parse(part_name, nullptr, 0, tail, current, handler);
}

xml_pool_t::header_t* sxml_parser::shift_nodes_out()
{
    return m_impl->pool().shift_out_allocated_space();
}

void sxml_parser::remove_nodes(xml_pool_t::header_t* chain)
{
    m_impl->pool().free_allocated_space(chain);
}

} // namespace xq::xml::sxml
