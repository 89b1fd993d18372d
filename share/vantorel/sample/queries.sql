-- Sample queries on the sample database (VantorelSample).
-- Execute (Ctrl+R) runs the whole file, one query after the other: each result takes the grid's
-- place of the one before, so the grid ends with the last. To run one query alone, select its
-- text first, then Execute.
SELECT name, city, email FROM customer ORDER BY name;

SELECT o.order_id, c.name, o.ordered_on, o.status
  FROM orders o JOIN customer c ON c.customer_id = o.customer_id
 ORDER BY o.ordered_on DESC;

SELECT * FROM order_total ORDER BY total DESC;
