#include "api/not_built.h"
#include "common/include/runtime_message.h"
#include "xqcells/xqcells.h"

// The conversion helpers. All but run_msg stand in until the cell values are built: each answers
// its failure value and says so on the last-message channel.
namespace {

constexpr const char* helpers = "conversion helpers";
// The result of the time encoders for invalid input: the smallest positive normal double.
constexpr double invalid_time = 2.2250738585072014e-308;

} // namespace

extern "C" {

const char* run_msg(void)
{
    return xq::run_msg();
}

int to_ansi_string(const char*, char*)
{
    xq::api::report_not_built(helpers, "to_ansi_string");
    return -1;
}

int to_wide_string(const char*, wchar_t*)
{
    xq::api::report_not_built(helpers, "to_wide_string");
    return -1;
}

int a1_to_row_col(const char*, int*, int*)
{
    xq::api::report_not_built(helpers, "a1_to_row_col");
    return 0;
}

int wide_a1_to_row_col(const wchar_t*, int*, int*)
{
    xq::api::report_not_built(helpers, "wide_a1_to_row_col");
    return 0;
}

int row_col_to_a1(int, int, char*)
{
    xq::api::report_not_built(helpers, "row_col_to_a1");
    return 0;
}

unsigned long encode_rgb(int, int, int)
{
    xq::api::report_not_built(helpers, "encode_rgb");
    return 0;
}

void decode_rgb(unsigned long, int*, int*, int*)
{
    xq::api::report_not_built(helpers, "decode_rgb");
}

unsigned long encode_argb(int, int, int, int)
{
    xq::api::report_not_built(helpers, "encode_argb");
    return 0;
}

void decode_argb(unsigned long, int*, int*, int*, int*)
{
    xq::api::report_not_built(helpers, "decode_argb");
}

double encode_date(int, int, int)
{
    xq::api::report_not_built(helpers, "encode_date");
    return 0.0;
}

void decode_date(double, int*, int*, int*)
{
    xq::api::report_not_built(helpers, "decode_date");
}

double encode_date1904(int, int, int)
{
    xq::api::report_not_built(helpers, "encode_date1904");
    return 0.0;
}

void decode_date1904(double, int*, int*, int*)
{
    xq::api::report_not_built(helpers, "decode_date1904");
}

double encode_time(int, int, int, int)
{
    xq::api::report_not_built(helpers, "encode_time");
    return invalid_time;
}

void decode_time(double, int*, int*, int*, int*)
{
    xq::api::report_not_built(helpers, "decode_time");
}

double encode_datetime(int, int, int, int, int, int, int)
{
    xq::api::report_not_built(helpers, "encode_datetime");
    return invalid_time;
}

void decode_datetime(double, int*, int*, int*, int*, int*, int*, int*)
{
    xq::api::report_not_built(helpers, "decode_datetime");
}

double encode_datetime1904(int, int, int, int, int, int, int)
{
    xq::api::report_not_built(helpers, "encode_datetime1904");
    return invalid_time;
}

void decode_datetime1904(double, int*, int*, int*, int*, int*, int*, int*)
{
    xq::api::report_not_built(helpers, "decode_datetime1904");
}

} // extern "C"
