#pragma once

#include <memory>

#include "xqcells/icsv_policy.h"
#include "api/handle_memory.h"
#include "api/handle_registry.h"
#include "csv/csv_policy.h"

namespace xq {

// The CSV policy handle: the settings record and its setters. It takes no lock: a policy is set
// up by one thread before the load that consumes it.
class iCSVPolicy_impl : public iCSVPolicy, public api::handle_memory {
public:
    iCSVPolicy_impl();
    ~iCSVPolicy_impl() override;
    iCSVPolicy_impl(const iCSVPolicy_impl&) = delete;
    iCSVPolicy_impl& operator=(const iCSVPolicy_impl&) = delete;

    // The settings record a CSV load reads.
    const mta::csv::csv_policy_t& settings() const noexcept { return m_contents->settings; }

    char get_delimiter() const override;
    bool set_delimiter(char) override;
    char get_quote() const override;
    void set_quote(char) override;
    void set_no_quote() override;
    bool is_quote_enabled() const override;
    void add_trim_char(char) override;
    void clear_trim_chars() override;
    void ignore_column(int) override;
    char decimal_symbol() const override;
    void set_decimal_symbol(char) override;
    char thousand_separator() const override;
    void set_thousand_separator(char) override;
    int group_size() const override;
    void set_group_size(int) override;
    const char* currency_sign() const override;
    void set_currency_sign(const char*) override;
    const char* datetime_format() const override;
    void set_datetime_format(const char*) override;

private:
    // Freed with the handle: only the shell waits in the quarantine of released handles.
    struct contents {
        mta::csv::csv_policy_t settings;
    };
    std::unique_ptr<contents> m_contents = std::make_unique<contents>();
    api::handle_registration m_registration{this, api::handle_kind::csv_policy};
};

} // namespace xq
