#include "mta/formula/formula_model_context.h"

#include "mta/table/table/table.h"

namespace xq::mta::formula {

int32_t formula_model_context::get_table_id() const
{
    int32_t id = 0;
    m_table.get_table_id(id, {}, {}, {});
    return id;
}

} // namespace xq::mta::formula
