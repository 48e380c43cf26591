#include "platform/recorddb/recorddb.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "platform/fileio/fileio.hpp"

namespace recorddb {

namespace fs = std::filesystem;

namespace {

// The records of an open database may be shared with the last decoded file
// (a file opened again while its bytes stay the same is not copied); the
// first change takes a copy of its own.
struct OpenDb {
  fs::path path;
  std::shared_ptr<RecordTable> records = std::make_shared<RecordTable>();
  Credentials credentials;
  // 0 before first, 1..n on a record, n+1 after last.
  std::size_t position = 1;
  bool dirty = false;

  const RecordTable& Table() const { return *records; }
  RecordTable& Edit() {
    if (records.use_count() > 1) records = std::make_shared<RecordTable>(*records);
    return *records;
  }
  std::size_t count() const { return records->record_count(); }
  bool OnRecord() const { return position >= 1 && position <= count(); }
};

bool Write(const fs::path& file, const RecordTable& table, const Credentials& credentials,
           Durability durability = Durability::kDurable);
void Unsettle(const fs::path& key);

struct Registry {
  std::vector<std::unique_ptr<OpenDb>> open;
  OpenDb* current = nullptr;

  // A normal end of the process without closing keeps pending changes.
  ~Registry() {
    for (auto& db : open) {
      if (db->dirty) Write(db->path, db->Table(), db->credentials);
    }
  }
};

Registry& Databases() {
  static Registry registry;
  return registry;
}

fs::path MakeKey(const fs::path& file) {
  std::error_code ec;
  fs::path absolute = fs::absolute(file, ec);
  return (ec ? file : absolute).lexically_normal();
}

// The key of a path: absolute and normal, so that two spellings of one file
// find the same database. A table build names the same few files again and
// again, so the keys of the last absolute paths are remembered (a relative
// path follows the working directory, so it is worked out every time). The
// answer stays valid until the next call.
const fs::path& Key(const fs::path& file) {
  struct Known {
    fs::path::string_type spelling;
    fs::path key;
  };
  static std::array<Known, 8> known;
  static std::size_t next = 0;
  static fs::path relative;
  if (!file.is_absolute()) return relative = MakeKey(file);
  for (const Known& k : known) {
    if (!k.key.empty() && k.spelling == file.native()) return k.key;
  }
  Known& k = known[next];
  next = (next + 1) % known.size();
  k.spelling = file.native();
  k.key = MakeKey(file);
  return k.key;
}

OpenDb* Find(const fs::path& file) {
  const fs::path& key = Key(file);
  for (auto& db : Databases().open) {
    if (db->path.native() == key.native()) return db.get();
  }
  return nullptr;
}

fileio::Flush FlushFor(Durability durability) {
  return durability == Durability::kDurable ? fileio::Flush::kToDisk : fileio::Flush::kBySystem;
}

bool WriteBytes(const fs::path& file, std::string_view bytes, Durability durability) {
  Unsettle(Key(file));
  std::error_code error;
  return fileio::WriteFileAtomically(file, bytes, error, FlushFor(durability));
}

bool Write(const fs::path& file, const RecordTable& table, const Credentials& credentials, Durability durability) {
  return WriteBytes(file, EncodeDatabase(table, credentials), durability);
}

bool ValidFieldNames(const std::vector<std::string>& names) {
  if (names.empty() || names.size() > 255) return false;
  return std::all_of(names.begin(), names.end(), [](const std::string& n) { return !n.empty() && n.size() <= 255; });
}

// What the file system tells of a file without reading it.
struct FileStamp {
  std::uintmax_t size = 0;
  fs::file_time_type written{};
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

std::optional<FileStamp> StampOf(const fs::path& file) {
  std::error_code ec;
  FileStamp stamp;
  stamp.size = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  stamp.written = fs::last_write_time(file, ec);
  if (ec) return std::nullopt;
  return stamp;
}

// A file system may give writes within this long of one another the same
// write time (FAT keeps two seconds; others a clock tick).
constexpr auto kWriteTimeSettles = std::chrono::seconds(2);

// The last file decoded, by its bytes: a file opened and closed again and
// again while it stays the same (the candidate pool, once for every table
// built) then shares these records instead of being decoded and checked
// record by record.
//
// It is not even read again while its size and write time stay those it
// had before it was last read, if that write time was already settled
// then: any later write, by this program or another, gives the file a
// newer write time. A file read while its write time was still recent is
// read and compared again until it has settled.
struct DecodedFile {
  std::string bytes;
  std::shared_ptr<RecordTable> records;
  Credentials credentials;
  fs::path path;                   // where the bytes were last read
  std::optional<FileStamp> stamp;  // the file's stamp just before that read
  bool settled = false;            // the stamp alone tells a change
};

std::optional<DecodedFile>& LastDecoded() {
  static std::optional<DecodedFile> last;
  return last;
}

// A write to `key` through this process leaves nothing to the stamp.
void Unsettle(const fs::path& key) {
  std::optional<DecodedFile>& last = LastDecoded();
  if (last && last->path.native() == key.native()) last->settled = false;
}

// Drops an open database without writing it.
void Forget(OpenDb* db) {
  Registry& reg = Databases();
  if (reg.current == db) reg.current = nullptr;
  reg.open.erase(std::find_if(reg.open.begin(), reg.open.end(), [db](const auto& p) { return p.get() == db; }));
}

// Writes a new database file; an open database of that path takes the new
// content and is positioned on its first record.
bool WriteCopy(const fs::path& target, RecordTable table, const Credentials& credentials,
               Durability durability = Durability::kDurable) {
  if (!Write(target, table, credentials, durability)) return false;
  if (OpenDb* open = Find(target)) {
    open->records = std::make_shared<RecordTable>(std::move(table));
    open->credentials = credentials;
    open->position = 1;
    open->dirty = false;
  }
  return true;
}

// Runs `visit(record_index)` with each record current in turn, then puts the
// cursor back where it was.
template <typename Visit>
void ForEachRecord(OpenDb& db, Visit visit) {
  const std::size_t saved = db.position;
  for (std::size_t r = 0; r < db.count(); ++r) {
    db.position = r + 1;
    visit(r);
  }
  db.position = saved;
}

}  // namespace

bool CreateDatabase(const fs::path& file, const std::vector<std::string>& field_names, std::string_view password) {
  if (!ValidFieldNames(field_names)) return false;
  return WriteCopy(file, RecordTable(field_names), MakeCredentials(password));
}

bool OpenDatabase(const fs::path& file, std::string_view password, OpenError* error) {
  auto fail = [&](OpenError e) {
    if (error) *error = e;
    return false;
  };
  if (error) *error = OpenError::kNone;
  Registry& reg = Databases();
  if (OpenDb* db = Find(file)) {
    if (!CheckPassword(db->credentials, password)) return fail(OpenError::kWrongPassword);
    db->position = 1;
    reg.current = db;
    return true;
  }
  auto db = std::make_unique<OpenDb>();
  db->path = Key(file);
  std::optional<DecodedFile>& last = LastDecoded();
  const auto read_at = fs::file_time_type::clock::now();
  const std::optional<FileStamp> stamp = StampOf(file);
  if (last && last->settled && stamp && last->stamp == stamp && last->path.native() == db->path.native()) {
    if (!CheckPassword(last->credentials, password)) return fail(OpenError::kWrongPassword);
    db->records = last->records;
    db->credentials = last->credentials;
  } else {
    std::error_code ec;
    if (!fs::exists(file, ec)) return fail(OpenError::kNotFound);
    std::optional<std::string> bytes = fileio::ReadWholeFile(file);
    if (!bytes) return fail(OpenError::kUnreadable);
    if (last && last->bytes == *bytes) {
      // The same bytes decode to the same records; only the password may differ.
      if (!CheckPassword(last->credentials, password)) return fail(OpenError::kWrongPassword);
      db->records = last->records;
      db->credentials = last->credentials;
    } else {
      OpenError e = DecodeDatabase(*bytes, &password, *db->records, db->credentials);
      if (e != OpenError::kNone) return fail(e);
      last = DecodedFile{std::move(*bytes), db->records, db->credentials, {}, {}, false};
    }
    last->path = db->path;
    last->stamp = stamp;
    last->settled = stamp && stamp->written + kWriteTimeSettles < read_at;
  }
  reg.current = db.get();
  reg.open.push_back(std::move(db));
  return true;
}

bool SetCurrentDatabase(const fs::path& file) {
  OpenDb* db = Find(file);
  if (!db) return false;
  Databases().current = db;
  return true;
}

fs::path GetCurrentDatabase() {
  OpenDb* db = Databases().current;
  return db ? db->path : fs::path();
}

bool IsDatabaseOpen(const fs::path& file) { return Find(file) != nullptr; }

bool FlushDatabase(const fs::path& file) {
  OpenDb* db = Find(file);
  if (!db) return false;
  if (!db->dirty) return true;
  if (!Write(db->path, db->Table(), db->credentials)) return false;
  db->dirty = false;
  return true;
}

bool CloseDatabase(const fs::path& file) {
  OpenDb* db = Find(file);
  if (!db) return true;
  if (!FlushDatabase(file)) return false;
  Forget(db);
  return true;
}

bool CloseAllDatabases() {
  bool all = true;
  Registry& reg = Databases();
  std::vector<fs::path> paths;
  for (const auto& db : reg.open) paths.push_back(db->path);
  for (const fs::path& p : paths) all = CloseDatabase(p) && all;
  return all;
}

int RecordCount() {
  OpenDb* db = Databases().current;
  return db ? static_cast<int>(db->count()) : 0;
}

void FirstRecord() {
  if (OpenDb* db = Databases().current) db->position = 1;
}

void LastRecord() {
  if (OpenDb* db = Databases().current) db->position = std::max<std::size_t>(db->count(), 1);
}

void Skip(int count) {
  OpenDb* db = Databases().current;
  if (!db) return;
  long long p = static_cast<long long>(db->position) + count;
  db->position = static_cast<std::size_t>(std::clamp<long long>(p, 0, static_cast<long long>(db->count()) + 1));
}

void GoToRecord(int number) {
  OpenDb* db = Databases().current;
  if (!db) return;
  if (number < 1 || db->count() == 0) db->position = 1;
  else db->position = std::min<std::size_t>(static_cast<std::size_t>(number), db->count());
}

int RecordNumber() {
  OpenDb* db = Databases().current;
  return db ? static_cast<int>(db->position) : 0;
}

bool BeforeFirst() {
  OpenDb* db = Databases().current;
  return !db || db->position == 0 || db->count() == 0;
}

bool AfterLast() {
  OpenDb* db = Databases().current;
  return !db || db->position > db->count();
}

int FieldCount() {
  OpenDb* db = Databases().current;
  return db ? static_cast<int>(db->Table().field_count()) : 0;
}

std::vector<std::string> FieldNames() {
  OpenDb* db = Databases().current;
  return db ? db->Table().field_names() : std::vector<std::string>{};
}

std::string_view ReadField(int number) {
  OpenDb* db = Databases().current;
  if (!db || !db->OnRecord() || number < 1 || static_cast<std::size_t>(number) > db->Table().field_count()) return {};
  return db->Table().Field(db->position - 1, static_cast<std::size_t>(number - 1));
}

std::string_view ReadField(std::string_view name) {
  OpenDb* db = Databases().current;
  if (!db || !db->OnRecord()) return {};
  std::size_t f = db->Table().FieldIndex(name);
  return f == std::string_view::npos ? std::string_view() : db->Table().Field(db->position - 1, f);
}

bool AddRecord(std::span<const std::string_view> values) {
  OpenDb* db = Databases().current;
  if (!db || !db->Edit().Append(values)) return false;
  db->position = db->count();
  db->dirty = true;
  return true;
}

bool AddRecord(std::initializer_list<std::string_view> values) {
  return AddRecord(std::span<const std::string_view>(values.begin(), values.size()));
}

bool AddRecord(const std::vector<std::string>& values) {
  std::vector<std::string_view> views(values.begin(), values.end());
  return AddRecord(std::span<const std::string_view>(views));
}

void DeleteRecord() {
  OpenDb* db = Databases().current;
  if (!db || !db->OnRecord()) return;
  db->Edit().SetDeleted(db->position - 1, true);
  db->dirty = true;
}

bool IsRecordDeleted() {
  OpenDb* db = Databases().current;
  return db && db->OnRecord() && db->Table().IsDeleted(db->position - 1);
}

void PurgeRecords() {
  OpenDb* db = Databases().current;
  if (!db) return;
  db->Edit().Purge();
  db->position = 1;
  db->dirty = true;
}

void ClearRecords() {
  OpenDb* db = Databases().current;
  if (!db) return;
  db->Edit().Clear();
  db->position = 1;
  db->dirty = true;
}

bool FindRecord(const Condition& condition) {
  OpenDb* db = Databases().current;
  if (!db || !condition) return false;
  const std::size_t saved = db->position;
  for (std::size_t p = std::max<std::size_t>(saved, 1); p <= db->count(); ++p) {
    if (db->Table().IsDeleted(p - 1)) continue;
    db->position = p;
    if (condition()) return true;
  }
  db->position = saved;
  return false;
}

int CountWhere(const Condition& condition) {
  OpenDb* db = Databases().current;
  if (!db) return 0;
  int n = 0;
  ForEachRecord(*db, [&](std::size_t r) {
    if (!db->Table().IsDeleted(r) && (!condition || condition())) ++n;
  });
  return n;
}

bool CopyRecords(const fs::path& target, const Condition& condition, const std::vector<std::string>& field_names,
                 Durability durability) {
  OpenDb* db = Databases().current;
  if (!db) return false;
  std::vector<std::uint8_t> keep(db->count(), 1);
  if (condition) {
    ForEachRecord(*db, [&](std::size_t r) {
      if (!db->Table().IsDeleted(r)) keep[r] = condition() ? 1 : 0;
    });
  }
  return CopyRecordsByPlace(target, keep, field_names, durability);
}

bool CopyRecordsByPlace(const fs::path& target, std::span<const std::uint8_t> keep,
                        const std::vector<std::string>& field_names, Durability durability) {
  OpenDb* db = Databases().current;
  if (!db) return false;
  const RecordTable& table = db->Table();
  std::vector<std::size_t> columns;
  std::vector<std::string> names;
  if (field_names.empty()) {
    names = table.field_names();
    for (std::size_t f = 0; f < names.size(); ++f) columns.push_back(f);
  } else {
    for (const std::string& name : field_names) {
      std::size_t f = table.FieldIndex(name);
      if (f == std::string_view::npos) return false;
      columns.push_back(f);
      names.push_back(name);
    }
  }
  const std::vector<std::uint32_t> records = table.UnmarkedAmong(keep);
  // An open target takes the copy's records; a closed one needs only the
  // file, written without making the table first.
  if (Find(target)) {
    return WriteCopy(target, table.Extract(records, columns, std::move(names)), db->credentials, durability);
  }
  return WriteBytes(target, EncodeRecords(table, records, columns, names, db->credentials), durability);
}

bool CopyStructure(const fs::path& target) {
  OpenDb* db = Databases().current;
  if (!db) return false;
  return WriteCopy(target, RecordTable(db->Table().field_names()), db->credentials);
}

bool SetPassword(std::string_view password) {
  OpenDb* db = Databases().current;
  if (!db) return false;
  db->credentials = MakeCredentials(password);
  db->dirty = true;
  return true;
}

bool CopyDatabaseFile(const fs::path& source, const fs::path& target, Durability durability) {
  if (IsDatabaseOpen(source) && !FlushDatabase(source)) return false;
  const fs::path source_key = Key(source);
  if (source_key.native() == Key(target).native()) return true;
  Unsettle(Key(target));
  if (!fileio::CopyFileReplacing(source, target, FlushFor(durability))) return false;
  if (OpenDb* open = Find(target)) Forget(open);
  return true;
}

const RecordTable* CurrentTable() {
  OpenDb* db = Databases().current;
  return db ? &db->Table() : nullptr;
}

}  // namespace recorddb
