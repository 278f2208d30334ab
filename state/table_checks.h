// Compile-time checks for the tables keyed by an id: an enum class whose last enumerator is Count,
// the row naming its id in one field (`&Row::pattern`). A table that has a row for every id is
// indexed by the id and checked with EveryRowInIdOrder; a table that covers a fixed subset checks
// that no id repeats, and its size. RowWithId finds a subset table's row while compiling, so a
// routine that names an id without a row does not compile.
#pragma once
#include <cstddef>

template <class Row, std::size_t N, class Id>
constexpr bool EveryRowInIdOrder(const Row (&rows)[N], Id Row::*id) {
    if (N != static_cast<std::size_t>(Id::Count)) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].*id) != i) return false;
    return true;
}

template <class Row, std::size_t N, class Id>
constexpr bool NoIdRepeats(const Row (&rows)[N], Id Row::*id) {
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (rows[i].*id == rows[j].*id) return false;
    return true;
}

template <class Row, std::size_t N, class Id>
consteval const Row& RowWithId(const Row (&rows)[N], Id Row::*id, Id wanted) {
    for (const Row& row : rows)
        if (row.*id == wanted) return row;
    throw "no row has this id";
}
