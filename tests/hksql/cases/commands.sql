help
show
show 
show show
show tables
commit
rollback
select 'a;b' as "x;y"; select 'c' as z
select 'one' as "first"
, 'two' as "second"
;
select 'multi
line' as q;
help;
show;
commit;
rollback;
quit;
select 'never' as n;
