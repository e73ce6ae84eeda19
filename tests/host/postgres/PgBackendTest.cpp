// The PostgreSQL backend on a real database of the test cluster, with the
// real schema: values typed by the schema's SQL Server types, field names as
// the schema and the query write them, the text rule (case-insensitive,
// accent-sensitive, LIKE included), IDENTITY keys, a failed statement inside
// a transaction, work tables per connection, and no password in the URI.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "corvina20/Error.h"
#include "corvina20/Recordset.h"
#include "data/Backend.h"
#include "data/Database.h"
#include "data/text/TextFold.h"
#include "support/TestSupport.h"

namespace corvina20::test {
namespace {

void AddParty(Connection& db, int id, const std::string& name, int customer) {
  db.Execute("INSERT INTO STDAnagrafiche (IdAnagrafica, RagioneSociale, Cliente, DataInserimento) VALUES (?, ?, ?, ?)",
             {Variant(id), Variant(name), Variant(customer != 0), Variant(DateTime::FromParts(2025, 6, 30))});
}

long Count(Connection& db, const std::string& where, const std::vector<Variant>& params = {}) {
  auto rs = db.OpenRecordset("SELECT COUNT(*) AS N FROM STDAnagrafiche WHERE " + where, params);
  return rs->Fields("N").Value().ToLong();
}

TEST(PgBackend, ValuesAndNamesReadAsOnTheSchema) {
  TestDatabase database;
  Connection& db = *database.connection;
  AddParty(db, 7, "Rossi Spa", 1);
  auto rs = db.OpenRecordset("SELECT * FROM STDAnagrafiche WHERE IdAnagrafica = 7");
  ASSERT_FALSE(rs->IsEOF());
  EXPECT_EQ(rs->Fields("RagioneSociale").Name(), "RagioneSociale");
  EXPECT_EQ(rs->Fields("Cliente").Value().Kind(), VariantKind::Boolean);
  EXPECT_TRUE(rs->Fields("Cliente").Value().ToBool());
  EXPECT_EQ(rs->Fields("DataInserimento").Value().Kind(), VariantKind::Date);
  EXPECT_EQ(rs->Fields("IdAnagrafica").Value().ToLong(), 7);

  auto computed = db.OpenRecordset("SELECT Max(IdAnagrafica) + 1 AS NextId, CONVERT(BIT, 0) AS Sel FROM STDAnagrafiche");
  EXPECT_EQ(computed->Fields(std::size_t{0}).Name(), "NextId");
  EXPECT_EQ(computed->Fields("NextId").Value().ToLong(), 8);
  EXPECT_EQ(computed->Fields("Sel").Value().Kind(), VariantKind::Boolean);
  auto written = db.OpenRecordset("SELECT idanagrafica, A.RagioneSociale AS Nome FROM STDAnagrafiche A");
  EXPECT_EQ(written->Fields(std::size_t{0}).Name(), "IdAnagrafica");
  EXPECT_EQ(written->Fields(std::size_t{1}).Name(), "Nome");

  // A bit column compares with 1 and 0 as on the server the texts were
  // written for; a money column reads as Currency.
  EXPECT_EQ(Count(db, "Cliente = 1"), 1);
  EXPECT_EQ(Count(db, "isnull(Fornitore, 0) = 0"), 1);
  db.Execute("UPDATE STDAnagrafiche SET SpeseTrasporto = ? WHERE IdAnagrafica = 7", {Variant(12.5)});
  auto money = db.OpenRecordset("SELECT SpeseTrasporto FROM STDAnagrafiche WHERE IdAnagrafica = 7");
  EXPECT_EQ(money->Fields("SpeseTrasporto").Value().Kind(), VariantKind::Currency);
  EXPECT_DOUBLE_EQ(money->Fields("SpeseTrasporto").Value().ToDouble(), 12.5);
}

TEST(PgBackend, TextComparesWithoutCaseButWithAccents) {
  TestDatabase database;
  Connection& db = *database.connection;
  AddParty(db, 1, "Rossi Spa", 1);
  AddParty(db, 2, "Perché Srl", 0);
  AddParty(db, 3, "50% Sconti", 0);
  EXPECT_EQ(Count(db, "RagioneSociale = ?", {Variant("ROSSI SPA")}), 1);
  EXPECT_EQ(Count(db, "RagioneSociale = 'PERCHÉ SRL'"), 1);
  EXPECT_EQ(Count(db, "RagioneSociale = 'Perche Srl'"), 0);
  EXPECT_EQ(Count(db, "RagioneSociale IN ('rossi spa', 'x')"), 1);
  EXPECT_EQ(Count(db, "upper(RagioneSociale) = ?", {Variant("rossi spa")}), 1);
  EXPECT_EQ(Count(db, "RagioneSociale LIKE ?", {Variant("ros%")}), 1);
  EXPECT_EQ(Count(db, "RagioneSociale LIKE '%CHÉ%'"), 1);
  EXPECT_EQ(Count(db, "RagioneSociale LIKE '%che %'"), 0);
  EXPECT_EQ(Count(db, "RagioneSociale LIKE '[p-r]%'"), 2);
  EXPECT_EQ(Count(db, "RagioneSociale NOT LIKE '[^r]%'"), 1);
  // What a user types is text, never a wildcard.
  EXPECT_EQ(Count(db, "RagioneSociale LIKE ?", {Variant(data::text::LikeLiteral("50%") + "%")}), 1);
  EXPECT_EQ(Count(db, "RagioneSociale LIKE ?", {Variant(data::text::LikeLiteral("5_%") + "%")}), 0);
  EXPECT_EQ(Count(db, "RagioneSociale LIKE '50!%%' ESCAPE '!'"), 1);
  EXPECT_EQ(Count(db, "RagioneSociale LIKE '5!_%' ESCAPE '!'"), 0);
  // A searched text compared with the code: no match there, no error.
  EXPECT_EQ(Count(db, "IdAnagrafica = ? OR RagioneSociale LIKE ?", {Variant("Rossi"), Variant("%rossi%")}), 1);
  EXPECT_EQ(Count(db, "IdAnagrafica = ? OR RagioneSociale LIKE ?", {Variant(" 2 "), Variant("x")}), 1);
  for (const char* text : {"1.5", "1e3", "inf", "nan", "-", "0x1"})
    EXPECT_EQ(Count(db, "IdAnagrafica = ?", {Variant(text)}), 0) << text;
  // Whole numbers beyond the column's type (a VAT number typed in a list's
  // search box, compared with the int key) match nothing either.
  for (const char* text : {"36888310707", "2147483648", "-2147483649", "99999999999999999999999"})
    EXPECT_EQ(Count(db, "IdAnagrafica = ? OR RagioneSociale LIKE ?", {Variant(text), Variant("x")}), 0) << text;
  EXPECT_EQ(Count(db, "IdAnagrafica = ?", {Variant("-2147483648")}), 0);
  EXPECT_EQ(Count(db, "Cliente = ?", {Variant("40000")}), 0);
  EXPECT_EQ(Count(db, "IdAnagrafica = ?", {Variant("+2")}), 1);
  EXPECT_EQ(Count(db, "SpeseTrasporto = ?", {Variant("abc")}), 0);
  auto grouped = db.OpenRecordset("SELECT upper(RagioneSociale) AS R, COUNT(*) AS N FROM STDAnagrafiche "
                                  "WHERE RagioneSociale IN ('ROSSI SPA', 'rossi spa') GROUP BY upper(RagioneSociale)");
  EXPECT_EQ(grouped->RecordCount(), 1);
}

TEST(PgBackend, IdentityKeysWithExplicitKeysBeforeThem) {
  TestDatabase database;
  Connection& db = *database.connection;
  AddParty(db, 1, "Rossi Spa", 1);
  // A row copied with its key, then one whose key the database makes.
  db.Execute("INSERT INTO STDAnagIndirizzi (IdIndirizzo, IdAnagrafica, Citta) VALUES (40, 1, 'Milano')");
  auto rs = db.OpenRecordset("SELECT IdIndirizzo, IdAnagrafica, Citta FROM STDAnagIndirizzi WHERE 1 = 0", {},
                             LockType::Immediate);
  rs->AddNew();
  rs->Fields("IdAnagrafica").SetValue(Variant(1));
  rs->Fields("Citta").SetValue(Variant("Torino"));
  rs->Update();
  EXPECT_EQ(rs->Fields("IdIndirizzo").Value().ToLong(), 41);
  EXPECT_EQ(QueryLong(database.connection, "SELECT COUNT(*) FROM STDAnagIndirizzi"), 2);
}

TEST(PgBackend, FailedStatementLeavesTheTransactionUsable) {
  TestDatabase database;
  Connection& db = *database.connection;
  db.BeginTrans();
  AddParty(db, 1, "Rossi Spa", 1);
  EXPECT_THROW(AddParty(db, 1, "Doppio", 0), Error);
  AddParty(db, 2, "Bianchi", 0);
  db.CommitTrans();
  EXPECT_EQ(QueryLong(database.connection, "SELECT COUNT(*) FROM STDAnagrafiche"), 2);
}

// UPDATE … FROM and DELETE … FROM with joins, as the module writes them,
// change the rows the join finds and no others.
TEST(PgBackend, UpdateAndDeleteThroughJoins) {
  TestDatabase database;
  Connection& db = *database.connection;
  for (int id = 1; id <= 3; ++id) AddParty(db, id, "Ditta " + std::to_string(id), id % 2);
  db.Execute("SELECT IdDoc = convert(integer, 0) INTO WScelti WHERE 1 = 0");
  db.Execute("INSERT INTO WScelti (IdDoc) VALUES (1), (3)");
  EXPECT_EQ(db.Execute("UPDATE A SET RagioneSociale = 'Scelta' FROM STDAnagrafiche A INNER JOIN WScelti W "
                       "ON W.IdDoc = A.IdAnagrafica WHERE A.Cliente = ?",
                       {Variant(true)}),
            2);
  EXPECT_EQ(Count(db, "RagioneSociale = 'scelta'"), 2);
  EXPECT_EQ(db.Execute("DELETE A FROM STDAnagrafiche A INNER JOIN WScelti W ON W.IdDoc = A.IdAnagrafica "
                       "WHERE W.IdDoc > ?",
                       {Variant(2)}),
            1);
  EXPECT_EQ(QueryLong(database.connection, "SELECT COUNT(*) FROM STDAnagrafiche"), 2);
  EXPECT_EQ(Count(db, "IdAnagrafica = 3"), 0);
}

TEST(PgBackend, WorkTablesBelongToTheirConnection) {
  TestDatabase database;
  Connection& db = *database.connection;
  AddParty(db, 1, "Rossi Spa", 1);
  db.Execute("SELECT CONVERT(BIT, 0) AS Sel, A.* INTO WLista FROM STDAnagrafiche A");
  auto rs = db.OpenRecordset("SELECT Sel, RagioneSociale FROM WLista");
  ASSERT_EQ(rs->RecordCount(), 1);
  EXPECT_EQ(rs->Fields("Sel").Value().Kind(), VariantKind::Boolean);
  EXPECT_EQ(rs->Fields("RagioneSociale").Value().ToString(), "Rossi Spa");
  ConnectionPtr other = OpenDatabase(database.path);
  EXPECT_FALSE(other->TableExists("WLista"));
  EXPECT_TRUE(db.TableExists("WLista"));
}

// Many workstations saving new parties at once, each numbering its party
// max + 1 inside its save transaction as the module does: every save lands,
// under a key of its own.
TEST(PgBackend, ConcurrentSavesNumberingMaxPlusOneNeverCollide) {
  TestDatabase database;
  constexpr int kClients = 8, kSaves = 10;
  std::atomic<int> failures{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      ConnectionPtr db = OpenDatabase(database.path);
      for (int i = 0; i < kSaves; ++i) {
        try {
          db->BeginTrans();
          auto rs = db->OpenRecordset("SELECT Max(IdAnagrafica) as IdLibera FROM STDAnagrafiche");
          long next = rs->Fields("IdLibera").Value().IsNull() ? 1 : rs->Fields("IdLibera").Value().ToLong() + 1;
          AddParty(*db, static_cast<int>(next), "Cliente " + std::to_string(c) + "/" + std::to_string(i), 1);
          db->CommitTrans();
        } catch (const Error&) {
          ++failures;
          if (db->InTransaction()) db->RollbackTrans();
        }
      }
    });
  for (auto& t : clients) t.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(QueryLong(database.connection, "SELECT COUNT(DISTINCT IdAnagrafica) FROM STDAnagrafiche"), kClients * kSaves);
  EXPECT_EQ(QueryLong(database.connection, "SELECT Max(IdAnagrafica) FROM STDAnagrafiche"), kClients * kSaves);
}

// A list's page by code or by name reads an index in order: the key's ORDER
// BY says nothing of NULLs, and the schema's indexes keep them first as the
// queries sort them; a database whose indexes were made before is brought
// to that when it is opened for serving (InitDatabase).
TEST(PgBackend, SortedPagesReadTheirIndexesAlsoInDatabasesMadeBefore) {
  TestDatabase database;
  Connection& db = *database.connection;
  db.ExecuteNative("DROP INDEX ix_stdanagrafiche_ragionesociale");
  db.ExecuteNative("CREATE INDEX ix_stdanagrafiche_ragionesociale ON stdanagrafiche (ragionesociale)");
  InitDatabase(db, false);
  auto definition = db.Backend().Run(
      "SELECT indexdef FROM pg_indexes WHERE indexname = 'ix_stdanagrafiche_ragionesociale'", {});
  ASSERT_EQ(definition.rows.size(), 1u);
  EXPECT_NE(definition.rows[0][0].ToString().find("NULLS FIRST"), std::string::npos);

  db.ExecuteNative("SET enable_seqscan = off");  // the table is small: say what the planner may not do
  db.ExecuteNative("SET enable_sort = off");
  for (const char* page : {"SELECT TOP 50 IdAnagrafica FROM STDAnagrafiche WHERE IdAnagrafica > ? ORDER BY IdAnagrafica",
                           "SELECT TOP 50 IdAnagrafica, RagioneSociale FROM STDAnagrafiche ORDER BY RagioneSociale"}) {
    std::string native = db.NativeStatements(page).at(0);
    if (std::size_t mark = native.find('?'); mark != std::string::npos) native.replace(mark, 1, "0");
    std::string text;
    for (const auto& row : db.Backend().Run("EXPLAIN " + native, {}).rows) text += row[0].ToString() + "\n";
    EXPECT_NE(text.find("Index"), std::string::npos) << page << "\n" << text;
    EXPECT_EQ(text.find("Sort"), std::string::npos) << page << "\n" << text;
  }
}

// A record list's search ("containing x" over the searched columns, through
// the host's LIKE) can read the columns' trigram indexes.
TEST(PgBackend, AListsSearchCanReadTheTrigramIndexes) {
  TestDatabase database;
  Connection& db = *database.connection;
  EXPECT_FALSE(db.Backend().Run("SELECT 1 FROM pg_indexes WHERE indexname = 'corls_stdanagrafiche_partitaiva'", {})
                   .rows.empty());
  // The table is empty: neither reading it whole nor in the key's order is
  // left to the planner.
  db.ExecuteNative("SET enable_seqscan = off");
  db.ExecuteNative("SET enable_indexscan = off");
  std::string native = db.NativeStatements(
                             "SELECT TOP 50 IdAnagrafica FROM STDAnagrafiche WHERE RagioneSociale LIKE ? "
                             "OR PartitaIva LIKE ? ORDER BY IdAnagrafica")
                           .at(0);
  for (std::size_t mark = native.find('?'); mark != std::string::npos; mark = native.find('?'))
    native.replace(mark, 1, "'%quercioli%'");
  std::string plan;
  for (const auto& row : db.Backend().Run("EXPLAIN " + native, {}).rows) plan += row[0].ToString() + "\n";
  EXPECT_NE(plan.find("corls_stdanagrafiche_ragionesociale"), std::string::npos) << plan;
  EXPECT_NE(plan.find("corls_stdanagrafiche_partitaiva"), std::string::npos) << plan;
}

TEST(PgBackend, PasswordInTheAddressRefused) {
  try {
    OpenDatabase("postgresql://corvina:secret@127.0.0.1:1/x");
    ADD_FAILURE() << "opened";
  } catch (const Error& e) {
    EXPECT_NE(e.Description().find("PGPASSFILE"), std::string::npos) << e.Description();
  }
  EXPECT_THROW(OpenDatabase("postgresql://127.0.0.1:1/x?password=secret"), Error);
}

}  // namespace
}  // namespace corvina20::test
