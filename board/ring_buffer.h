// ring_buffer.h: a queue on one growable array, dropped from the front and cut from the back.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace corvane {

// The history's storage: new entries go on the back, the oldest leave from the front and
// undone ones are cut from the back. Unlike std::deque its memory is one array whose size
// is known exactly (capacity() slots), and it stays within twice the most it ever held.
// T must be default-constructible; a slot left empty holds T(), so a dropped entry frees
// what it owned at once.
template <typename T>
class RingBuffer {
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::size_t capacity() const { return m_slots.size(); }

    T &operator[](std::size_t i)
    {
        assert(i < m_size);
        return m_slots[slot(i)];
    }
    const T &operator[](std::size_t i) const
    {
        assert(i < m_size);
        return m_slots[slot(i)];
    }

    void pushBack(T value)
    {
        if (m_size == m_slots.size())
            grow();
        m_slots[slot(m_size)] = std::move(value);
        ++m_size;
    }

    void popFront(std::size_t count)
    {
        assert(count <= m_size);
        for (std::size_t k = 0; k < count; ++k) {
            m_slots[m_head] = T();
            m_head = slot(1);
            --m_size;
        }
    }

    void popBack(std::size_t count)
    {
        assert(count <= m_size);
        for (std::size_t k = 0; k < count; ++k)
            m_slots[slot(--m_size)] = T();
    }

    // Empty, and the array given back.
    void release()
    {
        m_slots = std::vector<T>();
        m_head = 0;
        m_size = 0;
    }

private:
    // Position i from the head; i < capacity, so one wrap is enough.
    std::size_t slot(std::size_t i) const
    {
        const std::size_t at = m_head + i;
        return at >= m_slots.size() ? at - m_slots.size() : at;
    }

    void grow()
    {
        // Not "slots": Qt defines that word away in every file that includes its headers.
        std::vector<T> grown(std::max<std::size_t>(16, 2 * m_slots.size()));
        for (std::size_t i = 0; i < m_size; ++i)
            grown[i] = std::move(m_slots[slot(i)]);
        m_slots.swap(grown);
        m_head = 0;
    }

    std::vector<T> m_slots;
    std::size_t m_head = 0;
    std::size_t m_size = 0;
};

} // namespace corvane
