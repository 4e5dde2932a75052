-- Version 5: electronic invoices. The company's own VAT number (printed in
-- the structured invoice data as the seller's), and per customer whether
-- invoices go out as e-invoices and the buyer reference (Leitweg-ID) that
-- public-sector customers require.
ALTER TABLE Firmenstamm ADD COLUMN UIDNummer_FI VARCHAR(50);
ALTER TABLE Kundenstamm ADD COLUMN ERechnung SMALLINT DEFAULT 0;
ALTER TABLE Kundenstamm ADD COLUMN LeitwegID VARCHAR(100);
UPDATE Kundenstamm SET ERechnung = 0 WHERE ERechnung IS NULL;
