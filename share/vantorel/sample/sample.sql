-- The sample database of Vantorel: a small shop with customers, products, orders and their lines.
PRAGMA foreign_keys = ON;

CREATE TABLE customer (
  customer_id   INTEGER PRIMARY KEY,
  name          VARCHAR(80) NOT NULL,
  email         VARCHAR(120) UNIQUE,
  city          VARCHAR(60),
  created_at    DATE NOT NULL DEFAULT CURRENT_DATE
);

CREATE TABLE product (
  product_id    INTEGER PRIMARY KEY,
  code          VARCHAR(20) NOT NULL UNIQUE,
  title         VARCHAR(120) NOT NULL,
  price         NUMERIC(10,2) NOT NULL CHECK (price >= 0)
);

CREATE TABLE orders (
  order_id      INTEGER PRIMARY KEY,
  customer_id   INTEGER NOT NULL REFERENCES customer(customer_id),
  ordered_on    DATE NOT NULL,
  status        VARCHAR(12) NOT NULL DEFAULT 'open'
);
CREATE INDEX orders_customer ON orders(customer_id);

CREATE TABLE order_line (
  order_id      INTEGER NOT NULL REFERENCES orders(order_id) ON DELETE CASCADE,
  line_no       INTEGER NOT NULL,
  product_id    INTEGER NOT NULL REFERENCES product(product_id),
  quantity      INTEGER NOT NULL CHECK (quantity > 0),
  PRIMARY KEY (order_id, line_no)
);

CREATE VIEW order_total AS
  SELECT o.order_id, c.name AS customer, o.ordered_on, SUM(l.quantity * p.price) AS total
  FROM orders o
  JOIN customer c ON c.customer_id = o.customer_id
  JOIN order_line l ON l.order_id = o.order_id
  JOIN product p ON p.product_id = l.product_id
  GROUP BY o.order_id, c.name, o.ordered_on;

INSERT INTO customer (customer_id, name, email, city, created_at) VALUES
  (1, 'Ada Brandt', 'ada@example.org', 'Bremen', '2026-01-12'),
  (2, 'Jonas Weller', 'jonas@example.org', 'Graz', '2026-02-03'),
  (3, 'Mira Okafor', NULL, 'Lyon', '2026-03-21');

INSERT INTO product (product_id, code, title, price) VALUES
  (1, 'DESK-01', 'Standing desk', 449.00),
  (2, 'CHAIR-02', 'Office chair', 229.50),
  (3, 'LAMP-03', 'Desk lamp', 39.90);

INSERT INTO orders (order_id, customer_id, ordered_on, status) VALUES
  (100, 1, '2026-04-01', 'shipped'),
  (101, 2, '2026-04-02', 'open'),
  (102, 1, '2026-04-09', 'open');

INSERT INTO order_line (order_id, line_no, product_id, quantity) VALUES
  (100, 1, 1, 1),
  (100, 2, 3, 2),
  (101, 1, 2, 4),
  (102, 1, 3, 1);
