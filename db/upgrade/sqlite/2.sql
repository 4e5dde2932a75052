-- Version 2: history entries get a generated key, so that one of two entries
-- with the same values can be edited or deleted on its own. SQLite adds no
-- key column to a table in place: the table is built anew, the entries keep
-- their order.
CREATE TABLE Kundenhistorie_neu (
    Firma     SMALLINT,
    Kunde     INTEGER,
    DatumZeit TIMESTAMP,
    Text_kurz VARCHAR(255),
    Text_lang TEXT,
    ID_Kundenhistorie INTEGER PRIMARY KEY
);
INSERT INTO Kundenhistorie_neu (Firma, Kunde, DatumZeit, Text_kurz, Text_lang)
    SELECT Firma, Kunde, DatumZeit, Text_kurz, Text_lang FROM Kundenhistorie ORDER BY rowid;
DROP TABLE Kundenhistorie;
ALTER TABLE Kundenhistorie_neu RENAME TO Kundenhistorie;
CREATE INDEX ix_kundenhistorie_kunde ON Kundenhistorie (Firma, Kunde, DatumZeit);
