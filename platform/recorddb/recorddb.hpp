#pragma once
// The record database: files of numbered and named text fields, opened by
// path and worked on through one current database and its current record,
// for the whole process.
//
// An opened database is read into memory once; walks, finds and counts
// never go back to the file. Changes (add, delete marks, purge, clear,
// password) are made in memory and written when the database is flushed or
// closed, always by replacing the file atomically, so the file on disk is
// at every moment either the old or the new content.
//
// Cursor: records are numbered from 1. Going to a number below 1 lands on
// record 1, above the record count on the last record. Skipping before
// record 1 leaves the cursor "before first"; skipping past the last leaves
// it "after last"; reading a field there gives empty text.
//
// Delete marks: a marked record keeps its place and its number until the
// purge; reading, skipping and the record count still see it, but find,
// count where and copy records pass over it.
//
// There is no lock: the program keeps every other thread off the databases
// while one thread works on them.

#include <filesystem>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/recorddb/database_file.hpp"

namespace recorddb {

// A condition routine reads fields of the current record and says whether
// the record qualifies. It is called once per record, in record order, with
// that record current.
using Condition = std::function<bool()>;

// Writes a new empty database with these fields (replacing any old file).
// Names are 1 to 255 bytes, 1 to 255 fields.
bool CreateDatabase(const std::filesystem::path& file, const std::vector<std::string>& field_names,
                    std::string_view password);

// Opens a database and makes it the current one, positioned on its first
// record. An already open database is made current and positioned on its
// first record. On failure `error` says why.
bool OpenDatabase(const std::filesystem::path& file, std::string_view password, OpenError* error = nullptr);

// Makes an open database current; its current record is unchanged.
bool SetCurrentDatabase(const std::filesystem::path& file);
// The path of the current database, empty when none.
std::filesystem::path GetCurrentDatabase();
bool IsDatabaseOpen(const std::filesystem::path& file);

// Writes pending changes of an open database. False when writing failed;
// the changes are then still pending.
bool FlushDatabase(const std::filesystem::path& file);
// Writes pending changes and closes. False when the changes could not be
// written: the database then stays open with its changes.
bool CloseDatabase(const std::filesystem::path& file);
bool CloseAllDatabases();

// Operations on the current database (neutral results when there is none).
int RecordCount();
void FirstRecord();
void LastRecord();
void Skip(int count = 1);
void GoToRecord(int number);
int RecordNumber();  // 0 before first, RecordCount()+1 after last
bool BeforeFirst();
bool AfterLast();

int FieldCount();
std::vector<std::string> FieldNames();
// The field's text in the current record; empty off the records or for an
// unknown field. The view stays valid until the database changes or closes.
std::string_view ReadField(int number);  // 1-based
std::string_view ReadField(std::string_view name);

// Appends a record (values in field order; missing trailing values are
// empty) and makes it current. False when a value is too long.
bool AddRecord(std::span<const std::string_view> values);
bool AddRecord(std::initializer_list<std::string_view> values);
bool AddRecord(const std::vector<std::string>& values);

void DeleteRecord();  // marks the current record
bool IsRecordDeleted();
void PurgeRecords();  // removes the marked records; cursor on record 1
void ClearRecords();  // removes every record

// From the current record forward (from record 1 when before first), the
// first unmarked record that satisfies the condition becomes current and
// the answer is true; otherwise the cursor stays and the answer is false.
bool FindRecord(const Condition& condition);
// Number of unmarked records that satisfy the condition; the cursor stays.
int CountWhere(const Condition& condition);

// How a written database reaches the disk (every write replaces the file
// atomically either way): kDurable waits until it is on the disk, so it
// survives a power loss; kWorkingFile leaves that to the system, for the
// working files of a run that start-up deletes anyway (a killed process
// still leaves the old or the new file).
enum class Durability { kDurable, kWorkingFile };

// Writes a new database at `target` (replacing any old file) with the
// unmarked records for which the condition holds (all when it is empty),
// with only the named fields in the order given (all fields when none are
// named), numbered 1, 2, 3 ... in source order, with the source's password.
// The source's current record is the same afterwards. An open target is
// brought up to date and positioned on its first record. False, writing
// nothing, when a named field does not exist or the file cannot be written.
bool CopyRecords(const std::filesystem::path& target, const Condition& condition = {},
                 const std::vector<std::string>& field_names = {}, Durability durability = Durability::kDurable);
// The same copy of the unmarked records chosen by place: record r + 1 when
// keep[r] is non-zero (none past the end of `keep`).
bool CopyRecordsByPlace(const std::filesystem::path& target, std::span<const std::uint8_t> keep,
                        const std::vector<std::string>& field_names = {},
                        Durability durability = Durability::kDurable);
// Writes an empty database with the current database's fields and password.
bool CopyStructure(const std::filesystem::path& target);
// Changes the current database's password.
bool SetPassword(std::string_view password);

// A plain file copy that replaces the target; pending changes of an open
// source are written first, and an open target is closed (its content is
// replaced). Meant for closed databases.
bool CopyDatabaseFile(const std::filesystem::path& source, const std::filesystem::path& target,
                      Durability durability = Durability::kDurable);

// The records of the current database, for code that needs whole-table
// access (tests, tools); null when there is none.
const RecordTable* CurrentTable();

}  // namespace recorddb
