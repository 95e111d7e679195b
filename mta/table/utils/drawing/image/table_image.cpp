#include "mta/table/utils/drawing/image/table_image.h"

#include <algorithm>

#include "common/include/runtime_message.h"

namespace xq::mta::image {

std::shared_ptr<img::image_t> table_image_manager::load_memory_image_(const void* bytes, uint32_t count)
{
    if (!bytes || count == 0) {
        runtime_message::get().add_msg("The image cannot be empty.");
        return nullptr;
    }
    img::image_t loaded;
    if (!loaded.load_from_memory(bytes, count)) {
        runtime_message::get().add_msg("Failed to load memory image.");
        return nullptr;
    }
    auto same = std::ranges::find_if(m_images, [&](const auto& held) { return *held == loaded; });
    return same != m_images.end() ? *same : std::make_shared<img::image_t>(std::move(loaded));
}

void table_image_manager::save_image__(const std::shared_ptr<img::image_t>& picture)
{
    if (std::ranges::find(m_images, picture) == m_images.end())
        m_images.push_back(picture);
}

image_id_t table_image_manager::set_background_picture(int32_t sheet_id, const void* bytes, uint32_t count)
{
    if (!bytes)
        return -1;
    std::shared_ptr<img::image_t> picture = load_memory_image_(bytes, count);
    if (!picture)
        return -1;
    const image_id_t former = get_backgroun_image_id(sheet_id);
    const auto id = static_cast<image_id_t>(m_counter + 2);
    m_placed.emplace(id, table_image_t(sheet_id, picture, table_image_purpose_enum::background));
    m_counter = id;
    save_image__(picture);
    m_placed.erase(former);
    return id;
}

image_id_t table_image_manager::get_backgroun_image_id(int32_t sheet_id) const
{
    for (const auto& [id, placed] : m_placed)
        if (placed.sheet_id == sheet_id && placed.purpose == table_image_purpose_enum::background)
            return id;
    return -1;
}

uint64_t table_image_manager::image_count(int32_t sheet_id) const
{
    return static_cast<uint64_t>(
        std::ranges::count_if(m_placed, [&](const auto& item) { return item.second.sheet_id == sheet_id; }));
}

const table_image_t* table_image_manager::get_table_image_by_id(image_id_t id) const
{
    auto it = m_placed.find(id);
    return it == m_placed.end() ? nullptr : &it->second;
}

void table_image_manager::delete_table_image_by_id(image_id_t id)
{
    if (m_placed.erase(id) == 0)
        runtime_message::get().add_msg("No such image id.");
}

void table_image_manager::remove_table_image(int32_t sheet_id)
{
    std::erase_if(m_placed, [&](const auto& item) { return item.second.sheet_id == sheet_id; });
}

} // namespace xq::mta::image
