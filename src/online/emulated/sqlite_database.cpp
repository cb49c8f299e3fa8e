/*
 * Wraps a SQLite connection and its statements in owning types, and turns failing result codes
 * into StoreError through Fail. The connection prepares a statement, which is then bound, stepped
 * and read by column, and reset before new values are bound. A statement keeps a pointer to its
 * connection for error reports, so the connection must outlive it.
 */
#include "online/emulated/sqlite_database.h"

#include <cstring>
#include <utility>

#include <sqlite3.h>

SqliteDatabase::SqliteDatabase(const std::string& file) {
    const int opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and that handle holds the
        // message; it is null only when there was no memory for it. The message is copied before
        // the close frees it. The close has to happen here, since a constructor that throws never
        // gets its destructor run.
        const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
        sqlite3_close(db);
        db = nullptr;
        throw StoreError("cannot open " + file + ": " + reason, false);
    }
    // A store that another process holds waits a little instead of failing at once.
    sqlite3_busy_timeout(db, 2000);
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(db); }

void SqliteDatabase::Execute(std::string_view sql) {
    // sqlite3_exec needs a terminating zero, which a string_view does not promise.
    const std::string text(sql);
    const int result = sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) Fail(result, "running " + text);
}

// SQLite refuses a BEGIN inside a transaction, so `work` must not call this method again on the
// same connection.
void SqliteDatabase::InOneTransaction(const std::function<void()>& work) {
    Execute("BEGIN");
    try {
        work();
    } catch (...) {
        Execute("ROLLBACK");
        throw;
    }
    Execute("COMMIT");
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                          &statement, nullptr);
    if (result != SQLITE_OK) Fail(result, "preparing " + std::string(sql));
    return SqliteStatement(*this, statement);
}

int64_t SqliteDatabase::LastInsertedRow() const { return sqlite3_last_insert_rowid(db); }

int SqliteDatabase::Changes() const { return sqlite3_changes(db); }

void SqliteDatabase::Fail(int code, const std::string& doing) const {
    // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    throw StoreError(doing + ": " + sqlite3_errmsg(db), primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB);
}

// The source is left with a null statement, which sqlite3_finalize ignores, so the statement is
// finalized only once.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : owner(other.owner), statement(std::exchange(other.statement, nullptr)) {}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement); }

SqliteStatement& SqliteStatement::Reset() {
    sqlite3_reset(statement);
    // A reset alone keeps the old bindings; once cleared, a parameter that is not bound again
    // reads as NULL.
    sqlite3_clear_bindings(statement);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    const int result = sqlite3_bind_int64(statement, index, value);
    if (result != SQLITE_OK) owner->Fail(result, "binding a number");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    const int result = sqlite3_bind_double(statement, index, value);
    if (result != SQLITE_OK) owner->Fail(result, "binding a number");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    const int result =
        sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (result != SQLITE_OK) owner->Fail(result, "binding a text");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::span<const std::uint8_t> bytes) {
    const int result = sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    if (result != SQLITE_OK) owner->Fail(result, "binding bytes");
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    const int result = sqlite3_bind_null(statement, index);
    if (result != SQLITE_OK) owner->Fail(result, "binding nothing");
    return *this;
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    const std::string sql = sqlite3_sql(statement);
    // The reset comes before the throw, so a failed statement does not stay active and hold its
    // locks.
    sqlite3_reset(statement);
    owner->Fail(result, "running " + sql);
}

void SqliteStatement::Release() { sqlite3_reset(statement); }

void SqliteStatement::Run() {
    while (Step()) {
    }
}

int64_t SqliteStatement::Integer(int column) const { return sqlite3_column_int64(statement, column); }

double SqliteStatement::Real(int column) const { return sqlite3_column_double(statement, column); }

std::string SqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The byte count is asked for after the conversion to text, so it measures that text, and it
    // keeps any zero bytes inside. NULL comes back as an empty string; IsNull tells the two apart.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(statement, column) == SQLITE_NULL; }

bool SqliteStatement::Blob(int column, std::span<std::uint8_t> bytes) const {
    if (sqlite3_column_bytes(statement, column) != static_cast<int>(bytes.size())) return false;
    // SQLite returns a null pointer for an empty blob, which memcpy must not be given.
    if (!bytes.empty()) std::memcpy(bytes.data(), sqlite3_column_blob(statement, column), bytes.size());
    return true;
}
