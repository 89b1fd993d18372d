-- Sample queries on the sample database (VantorelSample): run one with Execute.
SELECT name, city, email FROM customer ORDER BY name;

SELECT o.order_id, c.name, o.ordered_on, o.status
  FROM orders o JOIN customer c ON c.customer_id = o.customer_id
 ORDER BY o.ordered_on DESC;

SELECT * FROM order_total ORDER BY total DESC;
