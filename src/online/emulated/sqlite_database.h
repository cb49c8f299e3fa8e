#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// A failed store operation, with SQLite's own words; `corrupt` when the file is no store.
class StoreError : public std::runtime_error {
public:
    StoreError(const std::string& what, bool corrupt) : std::runtime_error(what), corrupt(corrupt) {}
    const bool corrupt;
};

class SqliteStatement;

// One connection, used from one thread only. Every query the store runs is a prepared
// statement with bound values: no text from outside ever becomes part of the SQL.
class SqliteDatabase {
public:
    // ":memory:" for a store that lives in memory.
    explicit SqliteDatabase(const std::string& file);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Statements without values (the schema, pragmas, transactions).
    void Execute(std::string_view sql);
    // Runs `work` as one transaction (many changes at the cost of one commit), rolled back when it throws.
    void InOneTransaction(const std::function<void()>& work);
    SqliteStatement Prepare(std::string_view sql);
    int64_t LastInsertedRow() const;
    // Rows the last statement changed.
    int Changes() const;

    [[noreturn]] void Fail(int code, const std::string& doing) const;

private:
    sqlite3* db = nullptr;
};

// A prepared statement: bind its values by position (from 1), step it, read its columns.
class SqliteStatement {
public:
    SqliteStatement(SqliteDatabase& owner, sqlite3_stmt* statement) : owner(&owner), statement(statement) {}
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) = delete;
    SqliteStatement(const SqliteStatement&) = delete;
    ~SqliteStatement();

    // Clears the last run's row and values, ready for new ones.
    SqliteStatement& Reset();
    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& Bind(int index, double value);
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::span<const std::uint8_t> bytes);
    SqliteStatement& BindNull(int index);
    // True while a row is there to read.
    bool Step();
    // Ends a read that stopped before the last row, so it holds no lock while unused.
    void Release();
    // Steps to the end, for statements that change the store.
    void Run();

    int64_t Integer(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;
    // False, leaving `bytes` as they were, when the column holds another number of bytes.
    bool Blob(int column, std::span<std::uint8_t> bytes) const;

private:
    SqliteDatabase* owner;
    sqlite3_stmt* statement;
};
