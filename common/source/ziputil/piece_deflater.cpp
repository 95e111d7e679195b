#include "common/include/ziputil/piece_deflater.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include <zlib.h>

#include "common/include/general_error.h"
#include "common/include/worker_pool.h"

namespace xq {

struct piece_deflater::piece : pool_task {
    std::string input;
    std::size_t dictionary = 0;
    std::size_t length = 0;
    bool last = false;
    // Left uninitialised: deflate writes it. A spent piece's buffer is reused when large enough.
    std::unique_ptr<char[]> output;
    std::size_t room = 0;
    std::size_t produced = 0;
    std::uint32_t crc = 0;
    bool failed = false;

    void work() noexcept override
    {
        try {
            failed = !compress();
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    }

    bool compress()
    {
        const auto* data = reinterpret_cast<const Bytef*>(input.data()) + dictionary;
        length = input.size() - dictionary;
        crc = static_cast<std::uint32_t>(crc32(0, data, static_cast<uInt>(length)));
        z_stream stream{};
        if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        bool ok = dictionary == 0 ||
                  deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(input.data()),
                                       static_cast<uInt>(dictionary)) == Z_OK;
        // Room for the whole piece plus the flush marker, so one call nearly always does.
        const std::size_t needed = deflateBound(&stream, static_cast<uLong>(length)) + 16;
        if (room < needed) {
            output = std::make_unique_for_overwrite<char[]>(needed);
            room = needed;
        }
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = static_cast<uInt>(length);
        const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
        while (ok) {
            stream.next_out = reinterpret_cast<Bytef*>(output.get()) + produced;
            stream.avail_out = static_cast<uInt>(room - produced);
            const int result = deflate(&stream, flush);
            produced = room - stream.avail_out;
            if (result == Z_STREAM_END)
                break;
            // A flush is complete once it leaves room over; the end only with Z_STREAM_END.
            ok = (result == Z_OK || result == Z_BUF_ERROR) && (!last || stream.avail_out == 0);
            if (!ok || stream.avail_out != 0)
                break;
            auto larger = std::make_unique_for_overwrite<char[]>(room * 2);
            std::memcpy(larger.get(), output.get(), produced);
            output = std::move(larger);
            room *= 2;
        }
        deflateEnd(&stream);
        return ok;
    }
};

piece_deflater::piece_deflater(sink_t sink, worker_pool* pool)
    : m_sink(std::move(sink)), m_pool(pool && pool->threads() ? pool : nullptr),
      // Enough pieces under way to keep every worker busy, and no more: each holds a megabyte.
      m_in_flight_limit(m_pool ? m_pool->threads() + 2 : 0)
{
}

piece_deflater::~piece_deflater()
{
    for (const std::shared_ptr<piece>& p : m_pieces)
        if (!p->claim())
            p->wait();
}

void piece_deflater::write(const char* bytes, std::size_t length)
{
    if (m_finished)
        throw archive_error("Data written after the end of a compressed stream.");
    while (length) {
        const std::size_t take = std::min(length, m_dictionary + piece_size - m_current.size());
        m_current.append(bytes, take);
        bytes += take;
        length -= take;
        if (m_current.size() == m_dictionary + piece_size)
            cut_piece__(false);
    }
}

void piece_deflater::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    cut_piece__(true);
    deliver__(0);
}

void piece_deflater::cut_piece__(bool last)
{
    auto next = std::make_shared<piece>();
    next->dictionary = m_dictionary;
    next->last = last;
    next->output = std::move(m_spare_output);
    next->room = std::exchange(m_spare_room, 0);
    if (!last) {
        m_dictionary = window;
        // Memory of a spent piece is reused: fresh pages cost more than the copying.
        std::string following = std::move(m_spare_input);
        following.reserve(m_dictionary + piece_size);
        following.assign(m_current, m_current.size() - window, window);
        next->input = std::move(m_current);
        m_current = std::move(following);
    } else {
        next->input = std::move(m_current);
        m_current.clear();
    }
    m_pieces.push_back(next);
    // The last piece is the writer's own: it would wait for it anyway.
    if (last)
        return;
    pool_task::offer(next, m_pool);
    deliver__(m_pool ? m_in_flight_limit : 0);
}

void piece_deflater::deliver__(std::size_t left)
{
    while (m_pieces.size() > left) {
        const std::shared_ptr<piece> p = m_pieces.front();
        // Rather than wait idle for a piece under way on a worker, compress the newest one no
        // worker has taken yet.
        if (!p->done())
            for (auto later = m_pieces.rbegin(); later != m_pieces.rend(); ++later)
                if ((*later)->claim()) {
                    (*later)->run();
                    break;
                }
        p->wait();
        m_pieces.pop_front();
        if (p->failed)
            throw archive_error("The data could not be compressed.");
        m_crc = static_cast<std::uint32_t>(crc32_combine(m_crc, p->crc, static_cast<z_off_t>(p->length)));
        m_size += p->length;
        m_sink(p->output.get(), p->produced);
        m_spare_input = std::move(p->input);
        m_spare_output = std::move(p->output);
        m_spare_room = p->room;
    }
}

} // namespace xq
