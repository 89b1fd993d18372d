-- it's a script with comments; none of them opens a quote or ends a statement
create table hk_comments (id integer, note varchar(30)) /* it's; the table */;
/* the rows: one, two,
   and then done */
insert into hk_comments values (1, 'one; it''s'); insert into hk_comments values (2, '-- two'); -- that's all
select id, note from hk_comments order by id;
drop table hk_comments;
