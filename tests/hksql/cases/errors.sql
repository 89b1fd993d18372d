select * from hk_no_such_table;
select 1 as one;
