#pragma once
// Shared libraries opened at run time instead of linked: a linked library and
// everything it needs are mapped and bound on every start, before the first
// frame, even in runs that never call it.
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

namespace engine::runtime_library {

// dlopen with every symbol bound now and kept local; nullptr and the loader's
// reason in `error` when the file or one of its dependencies is missing.
void* Open(const char* fileName, std::string& error);
void Close(void* handle);
void* Symbol(void* handle, const char* symbol);

// Looks `symbol` up as a pointer of the type `Declared` (decltype(&function) of
// the library's own header): a signature that differs is a compile error.
template <typename Fn, typename Declared>
bool Find(void* handle, const char* symbol, Fn& out, Declared, const char* library, std::string& error) {
    static_assert(std::is_same_v<Fn, Declared>, "the entry point's type differs from the library's header");
    void* address = Symbol(handle, symbol);
    if (address == nullptr) {
        error = std::string("no ") + symbol + " in " + library;
        return false;
    }
    out = reinterpret_cast<Fn>(address);
    return true;
}

// Opens `fileName` and fills a new table of its entry points with
// `fill(handle, table)`, which returns false (and says why in `error`) when one is
// missing; the library is closed again then. The table lives as long as the
// process, like the mapping.
template <typename Table, typename Fill>
const Table* OpenTable(const char* fileName, std::string& error, Fill&& fill) {
    void* handle = Open(fileName, error);
    if (handle == nullptr) return nullptr;
    auto table = std::make_unique<Table>();
    if (!fill(handle, *table)) {
        Close(handle);
        return nullptr;
    }
    return table.release();
}

// `Library::Load(fileName, error)` run once per process for each library type;
// later callers, from any thread, wait for the first and get its result. A
// failed load is not retried.
template <typename Library>
const Library* LoadOnce(const char* fileName, std::string& error) {
    static std::once_flag once;
    static const Library* library = nullptr;
    static std::string failure;
    std::call_once(once, [fileName] { library = Library::Load(fileName, failure); });
    if (library == nullptr) error = failure;
    return library;
}

}  // namespace engine::runtime_library
