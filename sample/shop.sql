-- The bundled sample database: a small shop. Kept as the SQL that makes it; the build turns it
-- into a SQLite file (sample/shop.sqlite in the build folder), which the program reads through
-- the SQL Server backend's ODBC road. Column types are SQL Server's names, which SQLite keeps
-- as declared. Texts carry quotes, accents and characters beyond the BMP; every nullable column
-- holds a NULL in some row. A key and the columns that refer to it share one type name, as
-- SQL Server's catalog gives them: SQLite needs INTEGER for its numbered keys.

CREATE TABLE customers (
    customer_id INTEGER PRIMARY KEY AUTOINCREMENT,
    name NVARCHAR(100) NOT NULL,
    email VARCHAR(200),
    city NVARCHAR(60),
    vip BIT NOT NULL DEFAULT 0,
    credit_limit DECIMAL(12, 2),
    born DATE,
    created_at DATETIME NOT NULL,
    note NVARCHAR(400)
);

CREATE TABLE products (
    product_id INTEGER PRIMARY KEY AUTOINCREMENT,
    sku VARCHAR(20) NOT NULL,
    name NVARCHAR(120) NOT NULL,
    price DECIMAL(10, 2) NOT NULL,
    weight_kg FLOAT,
    in_stock INT NOT NULL DEFAULT 0,
    released DATE,
    picture VARBINARY(64)
);

CREATE UNIQUE INDEX ix_products_sku ON products (sku);

CREATE TABLE orders (
    order_id INTEGER PRIMARY KEY AUTOINCREMENT,
    customer_id INTEGER NOT NULL,
    ordered_at DATETIME NOT NULL,
    shipped_on DATE,
    status VARCHAR(12) NOT NULL DEFAULT 'new',
    total DECIMAL(12, 2),
    CONSTRAINT fk_orders_customers FOREIGN KEY (customer_id) REFERENCES customers (customer_id)
);

CREATE INDEX ix_orders_customer ON orders (customer_id, ordered_at);

CREATE TABLE order_lines (
    order_id INTEGER NOT NULL,
    line_no INT NOT NULL,
    product_id INTEGER NOT NULL,
    quantity INT NOT NULL,
    unit_price DECIMAL(10, 2) NOT NULL,
    discount DECIMAL(5, 4),
    CONSTRAINT pk_order_lines PRIMARY KEY (order_id, line_no),
    CONSTRAINT fk_lines_orders FOREIGN KEY (order_id) REFERENCES orders (order_id) ON DELETE CASCADE,
    CONSTRAINT fk_lines_products FOREIGN KEY (product_id) REFERENCES products (product_id)
);

CREATE VIEW order_totals AS
SELECT o.order_id, c.name AS customer, SUM(l.quantity * l.unit_price) AS lines_total
FROM orders o
JOIN customers c ON c.customer_id = o.customer_id
JOIN order_lines l ON l.order_id = o.order_id
GROUP BY o.order_id, c.name;

INSERT INTO customers (customer_id, name, email, city, vip, credit_limit, born, created_at, note) VALUES
    (1, 'Zoë Müller', 'zoe@example.com', 'Zürich', 1, 5000.00, '1984-02-29', '2023-01-05 09:30:00', 'Prefers e-mail'),
    (2, 'Seán O''Brien', 'sean.obrien@example.ie', 'Cork', 0, 1250.50, '1990-12-31', '2023-02-14 17:45:12', 'Says "hello" twice'),
    (3, 'Łukasz Żółć', NULL, 'Łódź', 0, NULL, NULL, '2023-03-01 00:00:00', NULL),
    (4, '山田 太郎', 'taro@example.jp', '東京', 1, 99999999.99, '1975-07-07', '2023-04-30 23:59:59', 'Emoji 🛒 and 𝄞 clef'),
    (5, 'Ana Peña', 'ana@example.es', NULL, 0, 0.00, '2000-01-01', '2023-05-20 12:00:00', 'Line one
line two');

INSERT INTO products (product_id, sku, name, price, weight_kg, in_stock, released, picture) VALUES
    (1, 'TEA-001', 'Green tea "Sencha"', 4.50, 0.25, 120, '2022-03-15', X'89504E470D0A1A0A'),
    (2, 'MUG-002', 'Mug ''Classic''', 9.99, 0.4, 35, '2021-11-01', X'00FF27'),
    (3, 'CAF-003', 'Café crème', 12.00, 1, 0, NULL, NULL),
    (4, 'SPN-004', 'Spoon – steel', 0.99, NULL, 1000, '2020-01-31', X'');

INSERT INTO orders (order_id, customer_id, ordered_at, shipped_on, status, total) VALUES
    (1, 1, '2023-06-01 10:15:00', '2023-06-03', 'shipped', 19.98),
    (2, 2, '2023-06-02 08:00:00', NULL, 'new', NULL),
    (3, 4, '2023-06-05 19:20:30', '2023-06-06', 'shipped', 48.99),
    (4, 1, '2023-06-07 07:07:07', NULL, 'cancelled', 0.00);

INSERT INTO order_lines (order_id, line_no, product_id, quantity, unit_price, discount) VALUES
    (1, 1, 2, 2, 9.99, NULL),
    (2, 1, 1, 3, 4.50, 0.1000),
    (2, 2, 4, 6, 0.99, NULL),
    (3, 1, 3, 4, 12.00, 0.0625),
    (3, 2, 4, 1, 0.99, 0.0000);
