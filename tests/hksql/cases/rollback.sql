create table hk_rollback (a integer);
insert into hk_rollback values (1);
kill connection_id();
rollback
select 2 as still;
