#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace xq {

class worker_pool;

// Deflates one stream (a ZIP entry's data) as pieces of a fixed input size, compressed on a
// worker pool while the caller goes on producing. Each piece is primed with the previous
// piece's last 32 KiB as its dictionary and ends on a byte boundary, so the pieces written one
// after another form one ordinary raw deflate stream, nearly as small as a single pass. Where
// the pieces are cut depends on the bytes alone, so the output is the same whatever the number
// of threads and however the work is timed.
class piece_deflater {
public:
    // Receives the compressed bytes in order, always on the thread that calls write or finish.
    using sink_t = std::function<void(const char* bytes, std::size_t length)>;

    static constexpr std::size_t piece_size = std::size_t(1) << 20;
    static constexpr std::size_t window = 32768;

    // Without a pool, or with one that has no thread, every piece is compressed in the caller.
    piece_deflater(sink_t sink, worker_pool* pool);
    // Waits for pieces under way; pieces not yet started are dropped.
    ~piece_deflater();

    piece_deflater(const piece_deflater&) = delete;
    piece_deflater& operator=(const piece_deflater&) = delete;

    void write(const char* bytes, std::size_t length);
    // Compresses the rest, ends the stream and hands everything to the sink.
    void finish();

    // CRC-32 and count of the bytes written so far.
    std::uint32_t crc() const noexcept { return m_crc; }
    std::uint64_t size() const noexcept { return m_size; }

private:
    struct piece;

    void cut_piece__(bool last);
    // Hands finished pieces to the sink, oldest first, until at most `left` are under way.
    void deliver__(std::size_t left);

    sink_t m_sink;
    worker_pool* m_pool;
    std::size_t m_in_flight_limit;
    // The next piece's input: its dictionary (the previous piece's tail), then its own bytes.
    std::string m_current;
    std::size_t m_dictionary = 0;
    std::deque<std::shared_ptr<piece>> m_pieces;
    // The buffers of the last piece handed to the sink, for the next piece cut.
    std::string m_spare_input;
    std::unique_ptr<char[]> m_spare_output;
    std::size_t m_spare_room = 0;
    std::uint32_t m_crc = 0;
    std::uint64_t m_size = 0;
    bool m_finished = false;
};

} // namespace xq
