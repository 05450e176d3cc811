-- A film rental database of the project's own, in the style of the sample databases users bring
-- in SQLite: declared types as SQLite's users write them (TEXT, INTEGER beside INT, REAL,
-- NUMERIC, BLOB, DATETIME, BOOLEAN), so that a column's type comes from what the driver reports.
-- It holds what a real schema asks of a copy:
--   * keys on TEXT columns (country, language, keyword, film_keyword) and foreign keys to them;
--   * a cycle of foreign keys (staff.store_id -> store, store.manager_staff_id -> staff) beside
--     another key of the same table (staff.address_id -> address);
--   * INT columns keyed to INTEGER ones (address.city_id -> city.city_id, and more);
--   * pictures in BLOBs over 8 KB holding every byte value, and short ones with 00, 27 and FF;
--   * 8-byte REAL values of 15 digits, 1e300 and -2.5e-300;
--   * NUMERIC(18,4) values holding every decimal digit (up to 15 significant digits: SQLite
--     keeps a NUMERIC as a double, which holds 15 exactly);
--   * fractions of a second in DATETIME values, in milliseconds (what SQLite's ODBC driver reads,
--     and what SQL Server's DATETIME holds exactly when they end in 0, 3 or 7);
--   * quotes, line breaks, accents and text beyond the BMP; NULL in every type;
--   * one keyword 10 000 characters long, longer than any bounded text a key of SQL Server
--     (1 700 bytes) or DB2 (8 101 bytes) can hold: its row alone cannot arrive;
--   * two views.
-- No text holds NUL: SQLite's ODBC driver cuts a text at its first NUL.

CREATE TABLE country (
    country_code TEXT NOT NULL PRIMARY KEY,
    name VARCHAR(50) NOT NULL,
    last_update DATETIME NOT NULL
);

CREATE TABLE city (
    city_id INTEGER PRIMARY KEY,
    name VARCHAR(50) NOT NULL,
    country_code TEXT NOT NULL,
    last_update DATETIME NOT NULL,
    CONSTRAINT fk_city_country FOREIGN KEY (country_code) REFERENCES country (country_code)
);

CREATE TABLE address (
    address_id INTEGER PRIMARY KEY,
    address VARCHAR(50) NOT NULL,
    address2 VARCHAR(50),
    district VARCHAR(20) NOT NULL,
    city_id INT NOT NULL,
    postal_code VARCHAR(10),
    phone VARCHAR(20) NOT NULL,
    last_update DATETIME NOT NULL,
    CONSTRAINT fk_address_city FOREIGN KEY (city_id) REFERENCES city (city_id)
);

CREATE TABLE language (
    language_code TEXT NOT NULL PRIMARY KEY,
    name VARCHAR(20) NOT NULL
);

CREATE TABLE staff (
    staff_id INTEGER PRIMARY KEY,
    first_name VARCHAR(45) NOT NULL,
    last_name VARCHAR(45) NOT NULL,
    address_id INT NOT NULL,
    picture BLOB,
    email VARCHAR(50),
    store_id INTEGER NOT NULL,
    active BOOLEAN NOT NULL DEFAULT 1,
    username VARCHAR(16) NOT NULL,
    password VARCHAR(40),
    last_update DATETIME NOT NULL,
    CONSTRAINT fk_staff_address FOREIGN KEY (address_id) REFERENCES address (address_id),
    CONSTRAINT fk_staff_store FOREIGN KEY (store_id) REFERENCES store (store_id)
);

CREATE TABLE store (
    store_id INTEGER PRIMARY KEY,
    manager_staff_id INTEGER NOT NULL,
    address_id INT NOT NULL,
    last_update DATETIME NOT NULL,
    CONSTRAINT fk_store_staff FOREIGN KEY (manager_staff_id) REFERENCES staff (staff_id),
    CONSTRAINT fk_store_address FOREIGN KEY (address_id) REFERENCES address (address_id)
);

CREATE UNIQUE INDEX idx_unique_manager ON store (manager_staff_id);

CREATE TABLE film (
    film_id INTEGER PRIMARY KEY,
    title VARCHAR(255) NOT NULL,
    description TEXT,
    release_year SMALLINT,
    language_code TEXT NOT NULL,
    rental_rate NUMERIC(18, 4) NOT NULL,
    length SMALLINT,
    rating REAL,
    replacement_cost DECIMAL(18, 4),
    poster BLOB,
    last_update DATETIME NOT NULL,
    CONSTRAINT fk_film_language FOREIGN KEY (language_code) REFERENCES language (language_code)
);

CREATE INDEX idx_film_title ON film (title);

CREATE TABLE keyword (
    word TEXT NOT NULL PRIMARY KEY,
    note VARCHAR(100),
    first_seen DATE
);

CREATE TABLE film_keyword (
    film_id INT NOT NULL,
    word TEXT NOT NULL,
    PRIMARY KEY (film_id, word),
    CONSTRAINT fk_film_keyword_film FOREIGN KEY (film_id) REFERENCES film (film_id),
    CONSTRAINT fk_film_keyword_keyword FOREIGN KEY (word) REFERENCES keyword (word)
);

CREATE TABLE inventory (
    inventory_id INTEGER PRIMARY KEY,
    film_id INT NOT NULL,
    store_id INTEGER NOT NULL,
    last_update DATETIME NOT NULL,
    CONSTRAINT fk_inventory_film FOREIGN KEY (film_id) REFERENCES film (film_id),
    CONSTRAINT fk_inventory_store FOREIGN KEY (store_id) REFERENCES store (store_id)
);

CREATE TABLE payment (
    payment_id INTEGER PRIMARY KEY,
    inventory_id INTEGER NOT NULL,
    staff_id INT NOT NULL,
    amount NUMERIC(18, 4) NOT NULL,
    exchange_rate REAL,
    paid_at DATETIME NOT NULL,
    receipt BLOB,
    note TEXT,
    refunded BOOLEAN,
    refunded_at DATETIME,
    CONSTRAINT fk_payment_inventory FOREIGN KEY (inventory_id) REFERENCES inventory (inventory_id),
    CONSTRAINT fk_payment_staff FOREIGN KEY (staff_id) REFERENCES staff (staff_id)
);

CREATE VIEW film_list AS
SELECT f.film_id, f.title, l.name AS language, f.rental_rate
FROM film f
JOIN language l ON l.language_code = f.language_code;

-- SQLite's own date function, which neither destination has: the view is left out, named.
CREATE VIEW payment_days AS
SELECT payment_id, DATETIME(paid_at, '+1 day') AS due, IFNULL(note, '') AS note
FROM payment;

CREATE VIEW staff_list AS
SELECT s.staff_id, s.first_name || ' ' || s.last_name AS name, a.address, c.name AS city, s.store_id
FROM staff s
JOIN address a ON a.address_id = s.address_id
JOIN city c ON c.city_id = a.city_id;

INSERT INTO country (country_code, name, last_update) VALUES
    ('CH', 'Switzerland', '2006-02-15 04:44:00'),
    ('IE', 'Éire', '2006-02-15 04:44:00.123'),
    ('JP', '日本', '2006-02-15 04:44:00.997'),
    ('PL', 'Polska', '2006-02-15 04:44:00.5'),
    ('ES', 'España', '2006-02-15 04:44:01'),
    ('CI', 'Côte d''Ivoire', '2006-02-15 04:44:02.007'),
    ('US', 'The "United" States', '2006-02-15 04:44:03'),
    ('GR', 'Ελλάδα', '2006-02-15 04:44:04'),
    ('XE', 'Emojiland 🎬', '2006-02-15 04:44:05'),
    ('NZ', 'Aotearoa
New Zealand', '2006-02-15 04:44:06');

-- Two cities per country.
INSERT INTO city (city_id, name, country_code, last_update)
SELECT (c.rowid - 1) * 2 + n.k, c.name || ' city ' || n.k, c.country_code,
       '2006-02-15 04:45:0' || n.k || '.' || printf('%03d', c.rowid * 10 + 3)
FROM country c, (SELECT 1 AS k UNION ALL SELECT 2) n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
INSERT INTO address (address_id, address, address2, district, city_id, postal_code, phone, last_update)
SELECT i, i || ' Main''s Street', CASE WHEN i % 3 = 0 THEN NULL ELSE 'Flat ' || i END,
       CASE i % 4 WHEN 0 THEN 'Zürich' WHEN 1 THEN 'Łódź' WHEN 2 THEN '東京' ELSE 'Dún Laoghaire' END,
       1 + (i % 20), CASE WHEN i % 5 = 0 THEN NULL ELSE printf('%05d', i * 137) END,
       '+41 44 ' || printf('%07d', i * 7919), '2006-02-15 04:45:30.' || printf('%03d', (i * 10) % 1000)
FROM n;

INSERT INTO language (language_code, name) VALUES
    ('en', 'English'),
    ('fr', 'Français'),
    ('ja', '日本語'),
    ('ga', 'Gaeilge'),
    ('xx-🎬', 'Emoji 🎬 𝄞');

-- Every byte value 40 times over: 10 240 bytes.
INSERT INTO staff (staff_id, first_name, last_name, address_id, picture, email, store_id, active, username, password, last_update) VALUES
    (1, 'Mike', 'Hillyer', 3, CAST(replace(printf('%.*c', 40, 'x'), 'x', X'000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F202122232425262728292A2B2C2D2E2F303132333435363738393A3B3C3D3E3F404142434445464748494A4B4C4D4E4F505152535455565758595A5B5C5D5E5F606162636465666768696A6B6C6D6E6F707172737475767778797A7B7C7D7E7F808182838485868788898A8B8C8D8E8F909192939495969798999A9B9C9D9E9FA0A1A2A3A4A5A6A7A8A9AAABACADAEAFB0B1B2B3B4B5B6B7B8B9BABBBCBDBEBFC0C1C2C3C4C5C6C7C8C9CACBCCCDCECFD0D1D2D3D4D5D6D7D8D9DADBDCDDDEDFE0E1E2E3E4E5E6E7E8E9EAEBECEDEEEFF0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF') AS BLOB),
        'Mike.Hillyer@example.com', 1, 1, 'Mike', '8cb2237d0679ca88db6464eac60da96345513964', '2006-02-15 03:57:16.123'),
    (2, 'Jon', 'O''Stephens', 4, X'00FF27', 'Jon.Stephens@example.com', 2, 1, 'Jon', NULL, '2006-02-15 03:57:16.997'),
    (3, 'Zoë', 'Łukasiewicz', 5, X'', NULL, 1, 0, 'zoe', '"quoted"', '2006-02-15 03:57:17'),
    (4, '太郎', 'Emoji 🎬', 6, NULL, 'taro@example.jp', 2, 0, 'taro', 'pass''word', '2006-02-15 03:57:18.5');

INSERT INTO store (store_id, manager_staff_id, address_id, last_update) VALUES
    (1, 1, 1, '2006-02-15 04:57:12'),
    (2, 2, 2, '2006-02-15 04:57:12.003');

-- Forty films; the first ones hold the values that ask most of a copy.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
INSERT INTO film (film_id, title, description, release_year, language_code, rental_rate, length, rating,
                  replacement_cost, poster, last_update)
SELECT i, 'Film ' || i || CASE i % 4 WHEN 0 THEN ' – “Ünïcode”' WHEN 1 THEN ' O''Hara' WHEN 2 THEN ' 🎬' ELSE '' END,
       CASE WHEN i % 7 = 0 THEN NULL ELSE 'A story of film ' || i || '.' END,
       CASE WHEN i % 9 = 0 THEN NULL ELSE 1990 + i % 20 END,
       CASE i % 5 WHEN 0 THEN 'en' WHEN 1 THEN 'fr' WHEN 2 THEN 'ja' WHEN 3 THEN 'ga' ELSE 'xx-🎬' END,
       (i % 5) + 0.99, CASE WHEN i % 11 = 0 THEN NULL ELSE 60 + i * 3 END,
       CAST(printf('%d.%06d', i % 10, (i * 7919) % 1000000) AS REAL),
       CASE WHEN i % 6 = 0 THEN NULL ELSE 9.99 + i END,
       CASE WHEN i % 8 = 0 THEN NULL ELSE CAST(printf('%c%c', 65 + i % 26, 97 + i % 26) AS BLOB) END,
       '2006-02-15 05:03:42.' || printf('%03d', (i * 7) % 1000)
FROM n;

UPDATE film SET rating = 0.123456789012345, rental_rate = 98765432101.2345, replacement_cost = -0.0001,
    description = 'Zoë 🎬 "line"' || char(10) || replace(printf('%.*c', 500, 'x'), 'x', 'Zoë 🎬 "quoted" ') ||
        char(13) || char(10) || 'end'
    WHERE film_id = 1;
UPDATE film SET rating = 1e300, rental_rate = 0, replacement_cost = 12345678901.2346,
    poster = CAST(replace(printf('%.*c', 60, 'x'), 'x', X'89504E470D0A1A0A0000000D49484452000000FF00000027080600000027FF00') AS BLOB)
    WHERE film_id = 2;
UPDATE film SET rating = -2.5e-300, poster = X'00', replacement_cost = 0.0001 WHERE film_id = 3;
UPDATE film SET rating = NULL, poster = X'27FF00270000FFFF' WHERE film_id = 4;
-- 10 240 bytes counting down.
UPDATE film SET poster = CAST(replace(printf('%.*c', 40, 'x'), 'x', X'FFFEFDFCFBFAF9F8F7F6F5F4F3F2F1F0EFEEEDECEBEAE9E8E7E6E5E4E3E2E1E0DFDEDDDCDBDAD9D8D7D6D5D4D3D2D1D0CFCECDCCCBCAC9C8C7C6C5C4C3C2C1C0BFBEBDBCBBBAB9B8B7B6B5B4B3B2B1B0AFAEADACABAAA9A8A7A6A5A4A3A2A1A09F9E9D9C9B9A999897969594939291908F8E8D8C8B8A898887868584838281807F7E7D7C7B7A797877767574737271706F6E6D6C6B6A696867666564636261605F5E5D5C5B5A595857565554535251504F4E4D4C4B4A494847464544434241403F3E3D3C3B3A393837363534333231302F2E2D2C2B2A292827262524232221201F1E1D1C1B1A191817161514131211100F0E0D0C0B0A09080706050403020100') AS BLOB)
    WHERE film_id = 5;

INSERT INTO keyword (word, note, first_seen) VALUES
    ('action', 'plain', '2006-01-01'),
    ('drama', NULL, '2006-01-02'),
    ('O''Brien', 'a quote in a key', '2006-01-03'),
    ('"quoted"', 'double quotes in a key', NULL),
    ('naïve', 'an accent in a key', '2006-01-05'),
    ('🎬 cinema', 'beyond the BMP in a key', '2006-01-06'),
    ('日本映画', 'Japanese', '2006-01-07'),
    ('two
lines', 'a line break in a key', '2006-01-08'),
    ('noir', 'Zoë''s choice', '2006-01-09'),
    ('comedy', NULL, NULL),
    ('western', 'last', '2006-01-11'),
    (printf('%.*c', 10000, 'k'), 'longer than any key can hold', '2006-01-12');

-- Each film with two or three keywords, never the long one.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40),
     w(k, word) AS (SELECT row_number() OVER (ORDER BY word), word FROM keyword WHERE length(word) < 100)
INSERT INTO film_keyword (film_id, word)
SELECT n.i, w.word FROM n JOIN w ON w.k IN (1 + n.i % 11, 1 + (n.i + 3) % 11, CASE WHEN n.i % 2 = 0 THEN 1 + (n.i + 7) % 11 END);

-- Two copies of each film, in either store.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80)
INSERT INTO inventory (inventory_id, film_id, store_id, last_update)
SELECT i, 1 + (i - 1) / 2, 1 + i % 2, '2006-02-15 05:09:17.' || printf('%03d', (i * 13) % 1000) FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150)
INSERT INTO payment (payment_id, inventory_id, staff_id, amount, exchange_rate, paid_at, receipt, note, refunded,
                     refunded_at)
SELECT i, 1 + (i * 7) % 80, 1 + i % 4, CAST(printf('%d.%04d', i % 50, (i * 37) % 10000) AS REAL),
       CASE WHEN i % 10 = 0 THEN NULL ELSE CAST(printf('%d.%09d', i % 3, (i * 104729) % 1000000000) AS REAL) END,
       '2005-05-' || printf('%02d', 1 + i % 28) || ' ' || printf('%02d:%02d:%02d', i % 24, i % 60, (i * 7) % 60) ||
           CASE i % 3 WHEN 0 THEN '' WHEN 1 THEN '.123' ELSE '.997' END,
       CASE i % 4 WHEN 0 THEN NULL WHEN 1 THEN X'00FF27' ELSE CAST(printf('R%04d', i) AS BLOB) END,
       CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN 'Paid by ''card''' WHEN 2 THEN 'Tip "kept"' WHEN 3 THEN 'Change: 0,50 €'
                  ELSE 'Returned late 🎬
twice' END,
       CASE i % 3 WHEN 0 THEN NULL WHEN 1 THEN 0 ELSE 1 END,
       CASE WHEN i % 3 = 2 THEN '2005-06-' || printf('%02d', 1 + i % 28) || ' 12:00:00.' || printf('%03d', (i * 10) % 1000) END
FROM n;

UPDATE payment SET amount = 98765432101.2345, exchange_rate = 0.123456789012345 WHERE payment_id = 1;
UPDATE payment SET amount = -12345678901.0987, exchange_rate = 1e300 WHERE payment_id = 2;
UPDATE payment SET amount = 0.0001, exchange_rate = -2.5e-300 WHERE payment_id = 3;
