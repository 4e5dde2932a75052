-- Version 4: cash-book amounts carry cents (119.50) in an exact decimal
-- column, and the unused amount of an entry reads 0 instead of empty, so
-- that every entry counts in the paid sum of its invoice.
UPDATE Kassenbuch SET Einnahme = 0 WHERE Einnahme IS NULL;
UPDATE Kassenbuch SET Ausgabe = 0 WHERE Ausgabe IS NULL;
ALTER TABLE Kassenbuch ALTER COLUMN Einnahme TYPE NUMERIC(12,2);
ALTER TABLE Kassenbuch ALTER COLUMN Ausgabe TYPE NUMERIC(12,2);
ALTER TABLE Kassenbuch ALTER COLUMN Einnahme SET DEFAULT 0;
ALTER TABLE Kassenbuch ALTER COLUMN Ausgabe SET DEFAULT 0;
ALTER TABLE Kassenbuch ALTER COLUMN Einnahme SET NOT NULL;
ALTER TABLE Kassenbuch ALTER COLUMN Ausgabe SET NOT NULL;
