#pragma once

#include <memory>
#include <mutex>

#include "xqcells/istyle.h"
#include "api/handle_memory.h"
#include "api/handle_registry.h"
#include "mta/table/style/style_settings.h"

namespace xq {

class iWorkbook_impl;
class workbook_t;

// One detached cell format. The workbook handle owns the ones it hands out; each worktable
// handle owns one as its scratch style.
class iStyle_impl : public iStyle, public api::handle_memory {
public:
    explicit iStyle_impl(iWorkbook_impl& workbook);
    ~iStyle_impl() override;
    iStyle_impl(const iStyle_impl&) = delete;
    iStyle_impl& operator=(const iStyle_impl&) = delete;

    int set_numfmt_code(const char*) override;
    const char* numfmt_code() const override;
    int numfmt_id() const override;
    bool set_numfmt_id(int) override;
    void set_font(const char*, int) override;
    const char* font_name() const override;
    int font_size() const override;
    void set_font_size(int) override;
    bool italic() const override;
    void set_italic(bool) override;
    bool strikeout() const override;
    void set_strikeout(bool) override;
    unsigned long font_color() const override;
    void set_font_color(unsigned long) override;
    bool bold() const override;
    void set_bold(bool) override;
    VertAlignRunEnum font_vert_align() const override;
    void set_font_vert_align(VertAlignRunEnum) override;
    UnderlineEnum underlined() const override;
    void set_underline(UnderlineEnum) override;
    BorderStyleEnum border(BorderIndexEnum) const override;
    bool set_border(BorderIndexEnum, BorderStyleEnum) override;
    unsigned long border_color(BorderIndexEnum) const override;
    bool set_border_color(BorderIndexEnum, unsigned long) override;
    PatternTypeEnum fill_pattern() const override;
    void set_fill_pattern(PatternTypeEnum) override;
    unsigned long pattern_fg_color() const override;
    void set_pattern_fg_color(unsigned long) override;
    unsigned long pattern_bg_color() const override;
    void set_pattern_bg_color(unsigned long) override;
    HAlignEnum align_h() const override;
    void set_align_h(HAlignEnum) override;
    VAlignEnum align_v() const override;
    void set_align_v(VAlignEnum) override;
    bool wrap() const override;
    void set_wrap(bool) override;
    int rotation() const override;
    void set_rotation(int) override;
    int indent() const override;
    void set_indent(int) override;
    bool shrink_to_fit() const override;
    void set_shrink_to_fit(bool) override;
    bool locked() const override;
    void set_locked(bool) override;
    bool hidden() const override;
    void set_hidden(bool) override;
    void unapply_numfmt() override;
    void unapply_font() override;
    void unapply_fill() override;
    void unapply_border() override;
    void unapply_alignment() override;
    void unapply_protection() override;
    void unapply_all() override;
    void release() override;

    // For the other handles, which hold their own locks while they use these.
    const mta::style_settings_t& get_style_settings() const noexcept { return m_contents->settings; }
    mta::style_settings_t& get_style_settings() noexcept { return m_contents->settings; }
    void set_style_settings(const mta::style_settings_t& settings) { m_contents->settings = settings; }
    workbook_t* get_workbook__() const;
    // The caller's style when it is a live style handle made for this workbook handle; null
    // otherwise, with the refusal. A style's formats index its own document's style tables.
    static const iStyle_impl* checked_for(const iStyle* style, const iWorkbook_impl& workbook);
    // The same under this handle's lock, for a worktable handle that applies this style or fills
    // it as its scratch style: the caller's thread may be editing the handle meanwhile.
    mta::style_settings_t copy_settings() const;
    void replace_settings(const mta::style_settings_t& settings);

private:
    // Freed with the handle: only the shell waits in the quarantine of released handles.
    struct contents {
        std::mutex mutex;
        mta::style_settings_t settings;
    };
    std::unique_ptr<contents> m_contents = std::make_unique<contents>();
    iWorkbook_impl* m_workbook;
    api::handle_registration m_registration{this, api::handle_kind::style};
};

} // namespace xq
